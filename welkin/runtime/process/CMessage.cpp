#include "welkin/runtime/process/CMessage.h"

#include "welkin/runtime/base/Clock.h"

namespace Welkin {

CMessage::CMessage(CObjID id) : CMessage(nullptr, id) {}

CMessage::CMessage(CMessenger* sender, CObjID id) : CMessage(sender, {}, GetTickSeconds(), id) {}

CMessage::CMessage(CModifierKeys modifiers, double time, CObjID id) : CMessage(nullptr, modifiers, time, id) {}

CMessage::CMessage(CMessenger* sender, CModifierKeys modifiers, double time, CObjID id)
    : sender_(sender), modifiers_(modifiers), time_(time), id_(id) {}

CMessage::CMessage(const CMessage& other) : CMessage(other.sender_, other.modifiers_, other.time_, other.id_) {}

void CMessage::ForgetSender(const CMessenger* messenger) {
    if (sender_ == messenger) {
        sender_ = nullptr;
    }
}

}  // namespace Welkin

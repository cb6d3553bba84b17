#include "welkin/controls/lists/ChoiceList.h"

#include "welkin/runtime/process/CMessenger.h"
#include "welkin/runtime/process/CProcessEvent.h"
#include "welkin/runtime/process/CValueMessage.h"

namespace Welkin {

namespace {

constexpr std::int8_t kBeforeNativeMessages = 1;

}  // namespace

void ReportChoice(CMessenger& control, const ChoiceChange& change) {
    if (!control.GetID() || control.GetSupervisor() == nullptr) {
        return;
    }
    const EChangeKind kind = change.interim ? EChangeKind::kTrackingMoved : EChangeKind::kChanged;
    const CValMsg<std::uint32_t> message(&control, control.GetID(), kind, change.value, change.previous, change.start);
    if (change.post) {
        PostMessageEvent(message, control.GetSupervisor(), EBroadcast::kTarget, kBeforeNativeMessages);
    } else {
        control.PassValueUp(message);
    }
}

}  // namespace Welkin

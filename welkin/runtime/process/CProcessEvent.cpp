/*
 * Carries work and messages through the process's queue. PostMessageEvent wraps a clone of the
 * message in an event and hands it to the process; when the queue runs the event, FindReceiver
 * picks the messenger that gets the clone. A fixed target can be forgotten while the event waits,
 * whereas the broadcast receivers are looked up on delivery.
 */
#include "welkin/runtime/process/CProcessEvent.h"

#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/CMessage.h"
#include "welkin/runtime/process/CProcess.h"

namespace Welkin {

CProcessEvent::CProcessEvent(int8_t priority) : time_(GetTickSeconds()), priority_(priority) {}

CMessageEvent::CMessageEvent(const CMessage& message, CMessenger* target, EBroadcast broadcast, int8_t priority)
    : CProcessEvent(priority), message_(message.Clone()), target_(target), broadcast_(broadcast) {
    // Marks the clone only; the caller's message stays as it was.
    message_->posted_ = true;
}

CMessageEvent::~CMessageEvent() = default;

bool CMessageEvent::IsRunnable() const {
    // A broadcast needs no target, so forgetting a messenger never makes it unrunnable.
    return target_ || broadcast_ != EBroadcast::kTarget;
}

void CMessageEvent::ForgetMessenger(const CMessenger* messenger) {
    message_->ForgetSender(messenger);
    if (target_ == messenger) {
        target_ = nullptr;
    }
}

void CMessageEvent::Run() {
    // With no receiver left at delivery, the message is dropped silently.
    if (CMessenger* receiver = FindReceiver()) {
        receiver->DispatchMessage(*message_);
    }
}

CMessenger* CMessageEvent::FindReceiver() const {
    switch (broadcast_) {
        case EBroadcast::kTarget: return target_;
        case EBroadcast::kProcess: return GetProcess();
        case EBroadcast::kCurrentTarget: return GetCurrentTarget();
    }
    return nullptr;
}

const CMessageEvent* PostMessageEvent(const CMessage& message, CMessenger* target, EBroadcast broadcast,
                                      int8_t priority) {
    CProcess* process = GetProcess();
    if (!process || (!target && broadcast == EBroadcast::kTarget)) {
        return nullptr;
    }
    auto event = std::make_unique<CMessageEvent>(message, target, broadcast, priority);
    const CMessageEvent* posted = event.get();
    process->PostEvent(std::move(event));
    return posted;
}

}  // namespace Welkin

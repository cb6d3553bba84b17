#include "welkin/runtime/process/EventQueue.h"

#include <algorithm>
#include <vector>

namespace Welkin {

void EventQueue::Post(std::unique_ptr<CProcessEvent> event) {
    const CriticalSectionLock lock(lock_);
    const auto place = std::ranges::partition_point(
        events_, [&](const auto& queued) { return queued->GetPriority() >= event->GetPriority(); });
    events_.insert(place, std::move(event));
}

CProcessEvent* EventQueue::Peek() const {
    const CriticalSectionLock lock(lock_);
    return events_.empty() ? nullptr : events_.front().get();
}

std::unique_ptr<CProcessEvent> EventQueue::Take() {
    const CriticalSectionLock lock(lock_);
    if (events_.empty()) {
        return nullptr;
    }
    std::unique_ptr<CProcessEvent> event = std::move(events_.front());
    events_.pop_front();
    return event;
}

void EventQueue::ForgetMessenger(const CMessenger* messenger) {
    // Deleted once the queue is whole again, since an event's destructor may end a messenger and so come back here.
    std::vector<std::unique_ptr<CProcessEvent>> dropped;
    const CriticalSectionLock lock(lock_);
    for (std::unique_ptr<CProcessEvent>& event : events_) {
        event->ForgetMessenger(messenger);
        if (!event->IsRunnable()) {
            dropped.push_back(std::move(event));
        }
    }
    std::erase(events_, nullptr);
}

void EventQueue::Clear() {
    while (Take()) {
    }
}

}  // namespace Welkin

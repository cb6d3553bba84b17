// The process's waiting events: the one structure of the framework that other threads may touch.
#pragma once

#include <deque>
#include <memory>

#include "welkin/runtime/base/CCriticalSection.h"
#include "welkin/runtime/process/CProcessEvent.h"

namespace Welkin {

// Higher priorities leave first, equal ones in the order they came. Any thread may post; only the user-interface
// thread removes, so there a peeked event stays valid.
class EventQueue {
public:
    void Post(std::unique_ptr<CProcessEvent> event);
    [[nodiscard]] CProcessEvent* Peek() const;
    [[nodiscard]] std::unique_ptr<CProcessEvent> Take();
    // Drops the events that cannot run without this messenger.
    void ForgetMessenger(const CMessenger* messenger);
    void Clear();

private:
    mutable CCriticalSection lock_;
    std::deque<std::unique_ptr<CProcessEvent>> events_;  // The next to run is first.
};

}  // namespace Welkin

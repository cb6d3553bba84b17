// Work that waits in the process's event queue, and the posting of messages through it.
#pragma once

#include <cstdint>
#include <memory>

namespace Welkin {

class CMessage;
class CMessenger;

class CProcessEvent {
public:
    // Above 0 the event runs before any native message, at 0 in order of time, below 0 only when none waits.
    explicit CProcessEvent(int8_t priority);
    virtual ~CProcessEvent() = default;
    CProcessEvent(const CProcessEvent&) = delete;
    CProcessEvent& operator=(const CProcessEvent&) = delete;

    [[nodiscard]] int8_t GetPriority() const { return priority_; }
    // When it was made, in seconds on the tick clock.
    [[nodiscard]] double GetTime() const { return time_; }

    // The queue drops an event that stops being runnable by forgetting a messenger. Both run under the queue's lock.
    [[nodiscard]] virtual bool IsRunnable() const { return true; }
    virtual void ForgetMessenger(const CMessenger*) {}
    // On the user-interface thread.
    virtual void Run() = 0;

private:
    double time_;
    int8_t priority_;
};

// Who receives a posted message.
enum class EBroadcast : uint8_t {
    kTarget,
    kProcess,
    kCurrentTarget,  // At the time of delivery.
};

// Delivers its own copy of a message.
class CMessageEvent final : public CProcessEvent {
public:
    CMessageEvent(const CMessage& message, CMessenger* target, EBroadcast broadcast, int8_t priority);
    ~CMessageEvent() override;

    // CProcessEvent
    [[nodiscard]] bool IsRunnable() const override;
    void ForgetMessenger(const CMessenger* messenger) override;
    void Run() override;

private:
    [[nodiscard]] CMessenger* FindReceiver() const;

    std::unique_ptr<CMessage> message_;
    CMessenger* target_;
    EBroadcast broadcast_;
};

// Queues a copy of the message for the user-interface thread; callable from any thread. Posting does not wake the
// loop: its heartbeat does. Answers the event, which the queue owns and may already have run and deleted, or null
// when there is no process or no receiver.
const CMessageEvent* PostMessageEvent(const CMessage& message, CMessenger* target,
                                      EBroadcast broadcast = EBroadcast::kTarget, int8_t priority = 0);

}  // namespace Welkin

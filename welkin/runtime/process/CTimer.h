// A repeating call on the user-interface thread.
#pragma once

#include <functional>

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

class CMessenger;

// With an owner that has a native window when the timer starts, that window's Win32 timer drives it, also inside the
// system's own modal loops. Otherwise the event loop polls it. Times are seconds on the tick clock.
class CTimer {
public:
    // `elapsed` is the time since the start or the last firing. A callback may stop or delete any timer.
    using Callback = std::function<void(CTimer& timer, double now, double elapsed)>;

    // The owner, usually a view, must outlive the timer.
    explicit CTimer(double interval, const CMessenger* owner = nullptr);
    // With an interval of one second.
    explicit CTimer(Callback callback, const CMessenger* owner = nullptr);
    // Stops it without OnStop.
    virtual ~CTimer();
    CTimer(const CTimer&) = delete;
    CTimer& operator=(const CTimer&) = delete;

    void SetCallback(Callback callback);
    void SetCallback(std::function<void()> callback);
    // Takes effect at the next start.
    void SetTimerOwner(const CMessenger* owner) { timerOwner_ = owner; }
    [[nodiscard]] double GetInterval() const { return interval_; }
    // A different interval restarts the period of a running timer.
    void SetInterval(double seconds);

    [[nodiscard]] bool IsRunning() const { return running_; }
    // Does nothing when it is running. Throws CSystemError when the system has no timer to give.
    void Start();
    void Stop();
    // Counts the period from now; does not start a stopped timer.
    void Restart();

protected:
    virtual void OnStart(double /*now*/) {}
    virtual void OnStop() {}
    // Calls the callback, if any.
    virtual void Fire(double now, double elapsed);

private:
    friend void PollTimers(double now);

    static void CALLBACK OnWindowTimer(HWND, UINT, UINT_PTR id, DWORD milliseconds);
    void ArmNativeTimer();
    void KillNativeTimer();
    void LeaveTimerList();
    void FireAt(double now);

    Callback timerCallback_;
    const CMessenger* timerOwner_;
    double interval_;
    double lastFired_;
    HWND timerWindow_ = nullptr;  // Null while the timer is polled.
    UINT_PTR nativeTimer_ = 0;
    bool running_ = false;
};

// Fires, once each, the running timers without a window whose interval has passed.
void PollTimers(double now);

}  // namespace Welkin

#include "welkin/runtime/process/CTimer.h"

#include <algorithm>
#include <vector>

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/CMessenger.h"
#include "welkin/runtime/process/CReporter.h"

namespace Welkin {

namespace {

// The running timers in the order they started. Never destroyed: static timers may still leave it at unload.
std::vector<CTimer*>& TimerList() {
    static auto& timers = *new std::vector<CTimer*>;
    return timers;
}

bool IsListed(const CTimer* timer) {
    return std::ranges::find(TimerList(), timer) != TimerList().end();
}

}  // namespace

CTimer::CTimer(double interval, const CMessenger* owner)
    : timerOwner_(owner), interval_(interval), lastFired_(GetTickSeconds()) {}

CTimer::CTimer(Callback callback, const CMessenger* owner) : CTimer(1.0, owner) {
    timerCallback_ = std::move(callback);
}

CTimer::~CTimer() {
    if (running_) {
        LeaveTimerList();
    }
}

void CTimer::SetCallback(Callback callback) {
    timerCallback_ = std::move(callback);
}

void CTimer::SetCallback(std::function<void()> callback) {
    timerCallback_ = [callback = std::move(callback)](CTimer&, double, double) { callback(); };
}

void CTimer::SetInterval(double seconds) {
    if (seconds != interval_) {
        interval_ = seconds;
        if (running_) {
            Restart();
        }
    }
}

void CTimer::Start() {
    if (running_) {
        return;
    }
    ArmNativeTimer();
    lastFired_ = GetTickSeconds();
    TimerList().push_back(this);
    running_ = true;
    OnStart(lastFired_);
}

void CTimer::Stop() {
    if (running_) {
        LeaveTimerList();
        OnStop();
    }
}

void CTimer::Restart() {
    lastFired_ = GetTickSeconds();
    if (running_) {
        KillNativeTimer();
        ArmNativeTimer();
    }
}

void CTimer::Fire(double now, double elapsed) {
    // A copy, because the callback may replace itself or delete the timer.
    if (const Callback callback = timerCallback_) {
        callback(*this, now, elapsed);
    }
}

void CTimer::FireAt(double now) {
    const double elapsed = now - lastFired_;
    lastFired_ = now;
    Fire(now, elapsed);
}

// Without a window the native timer does nothing but wake the loop.
void CTimer::ArmNativeTimer() {
    const auto milliseconds = static_cast<UINT>(SecondsToMilliseconds(interval_));
    const HWND window = timerOwner_ ? timerOwner_->GetNativeWindow() : nullptr;
    const UINT_PTR windowTimer = window ? reinterpret_cast<UINT_PTR>(this) : 0;
    ::SetLastError(0);
    const UINT_PTR result = ::SetTimer(window, windowTimer, milliseconds, window ? &OnWindowTimer : nullptr);
    if (result == 0) {
        ThrowIfLastError();
        return;
    }
    timerWindow_ = window;
    nativeTimer_ = window ? windowTimer : result;
}

void CTimer::KillNativeTimer() {
    if (nativeTimer_ != 0) {
        ::KillTimer(timerWindow_, nativeTimer_);
    }
    timerWindow_ = nullptr;
    nativeTimer_ = 0;
}

void CTimer::LeaveTimerList() {
    std::erase(TimerList(), this);
    running_ = false;
    KillNativeTimer();
}

void CALLBACK CTimer::OnWindowTimer(HWND, UINT, UINT_PTR id, DWORD milliseconds) {
    // A message already taken from the queue can outlive its timer.
    auto* timer = reinterpret_cast<CTimer*>(id);
    if (IsListed(timer)) {
        CatchAndReport([&] { timer->FireAt(milliseconds / 1000.0); });
    }
}

void PollTimers(double now) {
    const std::vector<CTimer*> timers = TimerList();
    for (CTimer* timer : timers) {
        if (IsListed(timer) && !timer->timerWindow_ && now - timer->lastFired_ >= timer->interval_) {
            timer->FireAt(now);
        }
    }
}

}  // namespace Welkin

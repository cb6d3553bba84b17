/*
 * Checks the two ways a timer is driven. A timer without an owner fires when PollTimers is handed
 * a late enough time, so those tests pass in future times instead of waiting. A timer whose owner
 * has a native window is left alone by PollTimers and fires while window messages are dispatched,
 * even by a loop that knows nothing of timers.
 */
#include "welkin/runtime/process/CTimer.h"

#include <gmock/gmock.h>

#include "tests/support/ProcessFixture.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/base/Handles.h"

namespace Welkin {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using CTimerTest = Testing::ProcessFixture;

struct Stopwatch : CTimer {
    using CTimer::CTimer;
    // Keeps the timer's own starting time, so that the polls can be placed exactly relative to it.
    void OnStart(double now) override { start = now; }
    void Fire(double, double elapsed) override { firings.push_back(elapsed); }

    double start = 0.0;
    std::vector<double> firings;
};

struct WindowOwner : CMessenger {
    HWND GetNativeWindow() const override { return window.Get(); }

    UniqueWindow window{::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)};
};

TEST_F(CTimerTest, PolledTimerCountsEachPeriodFromItsLastFiring) {
    Stopwatch timer(0.5);
    timer.Start();
    for (const double seconds : {0.3, 0.6, 1.0}) {
        PollTimers(timer.start + seconds);
        // Starting a running timer or setting the same interval must not restart its period. The
        // poll at 0.3 is too early, 0.6 fires, and 1.0 is only 0.4 after that firing.
        timer.Start();
        timer.SetInterval(0.5);
    }
    EXPECT_THAT(timer.firings, ElementsAre(DoubleNear(0.6, 1e-6)));

    // One late poll gives one firing, with 5.0 - 0.6 = 4.4 elapsed, and not one for each missed
    // period.
    PollTimers(timer.start + 5.0);
    timer.Stop();
    PollTimers(timer.start + 10.0);
    EXPECT_THAT(timer.firings, ElementsAre(DoubleNear(0.6, 1e-6), DoubleNear(4.4, 1e-6)));
}

TEST_F(CTimerTest, CallbackMayDeleteItsOwnAndOtherTimers) {
    auto first = std::make_unique<CTimer>(0.1);
    auto second = std::make_unique<CTimer>(0.1);
    Stopwatch third(0.1);
    first->SetCallback([&] {
        // This destroys the callback while it is running, and the next line removes a timer that
        // is due in the same poll.
        first.reset();
        second.reset();
    });
    second->SetCallback([] { ADD_FAILURE() << "A deleted timer fired."; });
    first->Start();
    second->Start();
    third.Start();

    PollTimers(GetTickSeconds() + 1.0);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(third.firings.size(), 1u);
}

TEST_F(CTimerTest, WindowTimerFiresInAForeignLoopAndReportsWhatItThrows) {
    const WindowOwner owner;
    CTimer timer(0.02, &owner);
    timer.SetCallback([&] {
        // Stopping first ends the loop below even though the callback then throws. The error has
        // to become an alert rather than pass through DispatchMessageW.
        timer.Stop();
        throw CError("late");
    });
    timer.Start();
    PollTimers(GetTickSeconds() + 1.0);
    ASSERT_TRUE(timer.IsRunning());

    for (MSG message; timer.IsRunning() && ::GetMessageW(&message, nullptr, 0, 0);) {
        ::DispatchMessageW(&message);
    }
    EXPECT_THAT(alerts_.TakeTexts(), ElementsAre("late"));
}

}  // namespace
}  // namespace Welkin

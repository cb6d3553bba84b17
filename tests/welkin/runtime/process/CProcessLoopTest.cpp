/*
 * Checks the event loop of the process, which merges posted events with native window messages and
 * drives idlers, popups, menu shortcuts, pointer routing and mouse tracking. Inbox records what
 * reaches it through either way, so tests can compare one combined order. Mocks stand in for the
 * window system and the tracker, and the fixture installs the first of them for the length of a
 * test. Tracking tests press the real primary button, because the loop asks for its state.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

#include "tests/support/ProcessFixture.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/CIdler.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/CValueMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::NiceMock;
using testing::Return;

class MockWindows : public WindowSystem {
public:
    MOCK_METHOD(bool, AnyPopupOpen, (), (const, override));
    MOCK_METHOD(bool, ClosePopupsForPress, (const MSG&), (override));
    MOCK_METHOD(bool, IsPenInContact, (), (const, override));
    MOCK_METHOD(void, RoutePointer, (const CPointerEvent&), (override));
    MOCK_METHOD(void, ForgetRolloverView, (), (override));
};

class MockTracker : public MouseTracking {
public:
    CObjID GetTrackedButton() const override { return kMouseButtonPrimary; }
    // Lets the tracking loop call DispatchIdle when there is nothing else to do.
    bool WantsIdle() const override { return true; }
    MOCK_METHOD(bool, TrackMove, (const CPointerEvent&), (override));
    MOCK_METHOD(bool, DispatchIdle, (double), (override));
    MOCK_METHOD(void, StopLoop, (), (override));
};

// Takes F5, and only once its items have been refreshed.
class OneKeyMenuBar : public ProcessMenuBar {
    // True after a refresh for shortcuts, so a key offered before such a refresh is not taken.
    void PrepareForDisplay(MenuUpdateOptions options) override { refreshed_ = options.shortcutsOnly; }
    bool HandleKeyShortcut(const CKeyboardMessage& key) override { return refreshed_ && key.IsKey(EKey::kF5); }

    bool refreshed_ = false;
};

class ProcessWithMenus : public CProcess {
    std::unique_ptr<ProcessMenuBar> CreateMenuBar() override { return std::make_unique<OneKeyMenuBar>(); }
};

// Notes the numbers posted to it, and the native messages of its window, in order of arrival.
class Inbox : public CExecutable {
public:
    // The window already exists here, since members are initialised before this body runs. Its
    // user data is set first because Procedure reads the inbox from there.
    Inbox() : CExecutable(GetProcess()) {
        ::SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::SetWindowLongPtrW(window_.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    }

    void Post(uint32_t number, int8_t priority = 0, CMessenger* sender = nullptr) {
        const CValMsg<uint32_t> message(sender, {}, EChangeKind::kChanged, number, number, number);
        PostMessageEvent(message, this, EBroadcast::kTarget, priority);
    }
    void PostNative(UINT message, WPARAM wParam = 0) { ::PostMessageW(window_.Get(), message, wParam, 0); }

    bool HandleValue(const CValueMessage& message) override {
        // Recorded before the callback, which can therefore count the current number and may throw
        // without losing it. The reference cast throws if the value is of another type.
        received.push_back(dynamic_cast<const CValMsg<uint32_t>&>(message).GetValue());
        onValue(message);
        return true;
    }

    std::vector<uint32_t> received;
    std::function<void(const CMessage&)> onValue = [](const CMessage&) {};

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Just these four are recorded; the system's own messages to the window would disturb the
        // comparison.
        if (message == WM_APP || message == WM_KEYDOWN || message == WM_LBUTTONDOWN || message == WM_MOUSEWHEEL) {
            reinterpret_cast<Inbox*>(::GetWindowLongPtrW(window, GWLP_USERDATA))->received.push_back(message);
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    // A message-only window: it is never shown but takes posted messages like any other.
    UniqueWindow window_{::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)};
};

class CProcessLoopTest : public Testing::ProcessFixtureOf<ProcessWithMenus> {
protected:
    // Puts the former window system back before windows_ is destroyed, so the loop cannot call a
    // dead mock.
    ~CProcessLoopTest() override { SetWindowSystem(outerWindows_); }

    // Holds the real button, since tracking asks for its state at this instant.
    [[nodiscard]] auto HoldPrimaryButton() {
        ::mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        // Lets the press arrive and clears the messages it causes, so that they do not mix with
        // those a test posts.
        Testing::PumpPending();
        // The button goes up when the caller drops this object, so it has to be kept for as long
        // as tracking runs.
        return ScopeExit([] { ::mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0); });
    }

    NiceMock<MockWindows> windows_;
    // Declared after windows_, whose address it installs, and keeps the previous system for the
    // destructor.
    WindowSystem* outerWindows_ = SetWindowSystem(&windows_);
    Inbox inbox_;
};

TEST_F(CProcessLoopTest, WorkersEventsRunInTheModalLoopByPriorityThenInOrder) {
    const DWORD loopThread = ::GetCurrentThreadId();
    // Lives outside the handler because a jthread joins when destroyed. A local one would block
    // the handler for its 30 ms instead of letting the loop go to sleep.
    std::jthread lateWorker;
    inbox_.onValue = [&](const CMessage& message) {
        EXPECT_EQ(::GetCurrentThreadId(), loopThread);
        EXPECT_EQ(GetCurrentExecutable(), &inbox_);
        EXPECT_TRUE(message.IsPosted());
        if (inbox_.received.size() == 5) {
            // Posted while the loop sleeps, so only the heartbeat can bring it in.
            lateWorker = std::jthread([&] {
                ::Sleep(30);
                inbox_.Post(6);
            });
        }
        // Asks to close at the sixth number, which ends Execute.
        inbox_.SetCloseRequested(inbox_.received.size() == 6);
    };
    // Joined at once, so all five events wait before the loop starts. Priority 9 gives 1 and 2,
    // priority 0 gives 3 and 4, and -1 gives 5, with equals in the order of posting.
    std::jthread([&] {
        inbox_.Post(5, -1);
        inbox_.Post(3);
        inbox_.Post(1, 9);
        inbox_.Post(4);
        inbox_.Post(2, 9);
    }).join();

    inbox_.Execute();
    EXPECT_THAT(inbox_.received, ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(CProcessLoopTest, DestroyedMessengerLosesItsEventsAndIsNoLongerASender) {
    {
        Inbox brief;
        // Would come first by its priority, but goes together with its receiver. The event for
        // inbox_ survives and merely loses its sender.
        brief.Post(1, 1);
        inbox_.Post(2, 0, &brief);
    }
    inbox_.onValue = [](const CMessage& message) { EXPECT_EQ(message.GetSender(), nullptr); };
    process_->RunNextEvent();

    EXPECT_THAT(inbox_.received, ElementsAre(2));
    EXPECT_EQ(process_->PeekNextEvent(), nullptr);
    // With no receiver nothing is queued, and the null result says so.
    EXPECT_EQ(PostMessageEvent(CCommandMessage(kCommandCopy), nullptr), nullptr);
}

TEST_F(CProcessLoopTest, PriorityPlacesEventsAmongNativeMessages) {
    // Message times advance in system ticks of some 10 to 16 ms, so the pause must span several
    // for the order in time to be certain.
    constexpr DWORD kSeveralTicks = 40;
    inbox_.Post(3, -1);
    inbox_.PostNative(WM_APP);
    ::Sleep(kSeveralTicks);
    inbox_.Post(2, 0);
    inbox_.Post(1, 1);
    ::Sleep(kSeveralTicks);
    inbox_.PostNative(WM_APP);

    ASSERT_TRUE(Testing::PumpUntil([&] { return inbox_.received.size() == 5; }));
    // Priority 1 overtakes the waiting native messages, priority 0 takes its place among them by
    // time, and -1 waits until they are done. So 2 comes between the two WM_APP messages, while 3
    // comes last although it was posted first.
    EXPECT_THAT(inbox_.received, ElementsAre(1, WM_APP, 2, WM_APP, 3));
}

TEST_F(CProcessLoopTest, HandlersExceptionIsReportedAndTheLoopGoesOn) {
    inbox_.onValue = [](const CMessage&) { throw std::runtime_error("out of film"); };
    inbox_.Post(1);
    inbox_.Post(2);
    // The first exception must not stop the pump, or the second number would be missing.
    Testing::PumpPending();

    EXPECT_THAT(inbox_.received, ElementsAre(1, 2));
    EXPECT_THAT(alerts_.TakeTexts(), ElementsAre("out of film", "out of film"));
}

TEST_F(CProcessLoopTest, IdlesAfterTimerMessagesButNotAfterOthersAndSwallowsQuit) {
    struct Counter : CIdler {
        Counter() : CIdler(0) { SetActive(true); }
        // Counts its slices and returns true, so it stays active.
        bool Idle() override { return ++slices > 0; }
        int slices = 0;
    } idler;

    inbox_.PostNative(WM_APP);
    EXPECT_TRUE(process_->ProcessOneEvent());
    EXPECT_EQ(idler.slices, 0);

    inbox_.PostNative(WM_TIMER);
    // The answer is false here as after the quit message below, while an ordinary message gives
    // true and leaves the idler waiting.
    EXPECT_FALSE(process_->ProcessOneEvent());
    EXPECT_EQ(idler.slices, 1);

    ::PostQuitMessage(0);
    EXPECT_FALSE(process_->ProcessOneEvent({.noIdlers = true}));
    EXPECT_EQ(idler.slices, 1);
    MSG message;
    // The quit message has been taken from the queue; left there, it would end some later loop.
    EXPECT_FALSE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(CProcessLoopTest, PopupsAndMenuShortcutsInterceptTheirMessages) {
    ON_CALL(windows_, AnyPopupOpen).WillByDefault(Return(true));
    // The first press is passed on to the window, while the second is used up by the popups.
    EXPECT_CALL(windows_, ClosePopupsForPress).WillOnce(Return(false)).WillOnce(Return(true));
    inbox_.PostNative(WM_LBUTTONDOWN);
    inbox_.PostNative(WM_KEYDOWN, VK_F5);
    inbox_.PostNative(WM_LBUTTONDOWN);
    // The menu bar takes F5 but not F6, so the one WM_KEYDOWN recorded is this one. An open popup
    // does not hold it back.
    inbox_.PostNative(WM_KEYDOWN, VK_F6);
    Testing::PumpPending();

    EXPECT_THAT(inbox_.received, ElementsAre(WM_LBUTTONDOWN, WM_KEYDOWN));
}

TEST_F(CProcessLoopTest, PointerIsNotTrackedInTheBackgroundOrOnRequest) {
    EXPECT_CALL(windows_, RoutePointer).Times(testing::AtLeast(1));
    process_->ProcessOneEvent({.neverWait = true});
    // Closes the first expectation before the opposite one is set for the same method.
    testing::Mock::VerifyAndClearExpectations(&windows_);

    EXPECT_CALL(windows_, RoutePointer).Times(0);
    // Together, the three calls below must clear the rollover view at least three times, so that
    // no view stays highlighted once the pointer is not followed.
    EXPECT_CALL(windows_, ForgetRolloverView).Times(testing::AtLeast(3));
    process_->ProcessOneEvent({.neverWait = true, .noPointerTracking = true});
    process_->Suspend();
    process_->ProcessOneEvent({.neverWait = true});
}

TEST_F(CProcessLoopTest, TrackingHandlesInputAndEventsButLeavesOtherMessagesWaiting) {
    const auto button = HoldPrimaryButton();
    NiceMock<MockTracker> tracker;
    EXPECT_CALL(tracker, StopLoop).Times(0);
    EXPECT_CALL(tracker, DispatchIdle).Times(1);
    // Posted first but never recorded: tracking leaves it in the queue for the normal loop.
    inbox_.PostNative(WM_APP);
    inbox_.PostNative(WM_KEYDOWN, VK_F6);
    ::Sleep(40);
    inbox_.PostNative(WM_MOUSEWHEEL);
    inbox_.Post(1);

    // The failure check keeps a broken expectation from turning this into an endless loop.
    while (process_->TrackMouseStep(tracker) && !HasFailure()) {
    }
    EXPECT_THAT(inbox_.received, ElementsAre(WM_KEYDOWN, WM_MOUSEWHEEL, 1));
}

TEST_F(CProcessLoopTest, TrackingEndsWhenTheButtonIsUpOrItsReleaseWaits) {
    // Strict, so an offered move or an idle call would fail the test: both steps must do nothing
    // but stop the loop.
    testing::StrictMock<MockTracker> tracker;
    EXPECT_CALL(tracker, StopLoop).Times(2);
    EXPECT_TRUE(process_->TrackMouseStep(tracker));

    const auto button = HoldPrimaryButton();
    PushPenSample({});
    // The button is physically down, but its release already waits in the queue and counts. The
    // pen sample is thrown away without being offered.
    inbox_.PostNative(WM_LBUTTONUP);
    EXPECT_TRUE(process_->TrackMouseStep(tracker));
    CPointerEvent sample;
    EXPECT_FALSE(PopPenSample(sample));
}

TEST_F(CProcessLoopTest, PenSamplesBehindTheTakenOneAreDropped) {
    const auto button = HoldPrimaryButton();
    ON_CALL(windows_, IsPenInContact).WillByDefault(Return(true));
    for (const double x : {1.0, 2.0, 3.0}) {
        PushPenSample({{x, 0}, {}, 0});
    }
    std::vector<double> offered;
    testing::StrictMock<MockTracker> tracker;
    EXPECT_CALL(tracker, TrackMove).WillRepeatedly([&](const CPointerEvent& event) {
        offered.push_back(event.position.x);
        // The tracker refuses 1 and takes 2. Sample 3 lies behind the taken one, so it is neither
        // offered nor kept for the next step.
        return event.position.x == 2.0;
    });

    process_->TrackMouseStep(tracker);
    EXPECT_THAT(offered, ElementsAre(1.0, 2.0));
    CPointerEvent sample;
    EXPECT_FALSE(PopPenSample(sample));
}

}  // namespace
}  // namespace Welkin

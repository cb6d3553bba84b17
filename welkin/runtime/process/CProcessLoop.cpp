/*
 * Runs the message loop. Step peeks at the waiting message, weighs it against the event queue, and
 * then either runs an event or fetches a message, which InterceptMessage may use up before it is
 * dispatched. Idlers and timers get their turn when nothing came but painting or timer messages.
 * During a drag, TrackMouseStep takes the place of Step and lets only input, painting and timers
 * through. Both record the messages they see in currentMessage_, which the time and pointer
 * getters read.
 */
#include "welkin/runtime/process/CProcess.h"

#include <algorithm>

#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/CIdler.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/CReporter.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {

namespace {

// Double-clicks are listed too, because the second press of a pair can arrive as a double-click
// message instead of a plain press.
constexpr UINT kButtonPresses[] = {
    WM_LBUTTONDOWN,   WM_LBUTTONDBLCLK,   WM_RBUTTONDOWN,   WM_RBUTTONDBLCLK,    //
    WM_MBUTTONDOWN,   WM_MBUTTONDBLCLK,   WM_XBUTTONDOWN,   WM_XBUTTONDBLCLK,    //
    WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDOWN, WM_NCRBUTTONDBLCLK,  //
    WM_NCMBUTTONDOWN, WM_NCMBUTTONDBLCLK, WM_NCXBUTTONDOWN, WM_NCXBUTTONDBLCLK,
};

bool IsButtonPress(const MSG& message) {
    return std::ranges::find(kButtonPresses, message.message) != std::end(kButtonPresses);
}

// The system makes these only when nothing else waits, so a step that handled one still counts as idle.
bool IsIdleMessage(const MSG& message) {
    return message.message == WM_TIMER || message.message == WM_PAINT;
}

void DispatchNatively(const MSG& message) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

// The message that will release the button; none when it is not held, or is no button that can be tracked.
std::optional<UINT> FindReleaseOfHeldButton(CObjID button) {
    if (button == kMouseButtonPrimary && IsPrimaryButtonDown()) {
        return WM_LBUTTONUP;
    }
    if (button == kMouseButtonContext && IsSecondaryButtonDown()) {
        return WM_RBUTTONUP;
    }
    if (button == kMouseButtonTertiary && IsMiddleButtonDown()) {
        return WM_MBUTTONUP;
    }
    return std::nullopt;
}

// Answers whether the tracker took a position. Pen samples behind that one are dropped, so that it never lags.
bool FeedTracker(MouseTracking& tracker) {
    if (!GetWindowSystem().IsPenInContact()) {
        return tracker.TrackMove(CPointerEvent::AtCursor(GetModifierState(false)));
    }
    bool taken = false;
    for (CPointerEvent sample; PopPenSample(sample);) {
        // The loop goes on after a sample was taken, to empty the queue. If the second of three
        // samples is taken, the third is popped but never reaches the tracker.
        taken = taken || tracker.TrackMove(sample);
    }
    return taken;
}

}  // namespace

void CProcess::PostEvent(std::unique_ptr<CProcessEvent> event) {
    if (event) {
        events_.Post(std::move(event));
    }
}

CProcessEvent* CProcess::PeekNextEvent() const {
    return events_.Peek();
}

void CProcess::RunNextEvent() {
    // The event leaves the queue before it runs, so a nested loop inside Run cannot run it again.
    // It is deleted afterwards, even if Run throws.
    if (const std::unique_ptr<CProcessEvent> event = events_.Take()) {
        event->Run();
    }
}

void CProcess::ForgetMessenger(const CMessenger* messenger) {
    events_.ForgetMessenger(messenger);
}

bool CProcess::HasPendingWork() {
    // A queued event settles the answer without a look at the native queue. Otherwise the peek may
    // replace the current message.
    return PeekNextEvent() || PeekNativeMessage(0, 0, PM_NOREMOVE);
}

bool CProcess::ProcessOneEvent(EventOptions options) {
    return CatchAndReport([&] { return Step(options); }, true);
}

bool CProcess::Step(EventOptions options) {
    const std::optional<MSG> waiting = PeekNativeMessage(0, 0, PM_NOREMOVE);
    if (options.noPointerTracking) {
        GetWindowSystem().ForgetRolloverView();
    } else {
        // With no message waiting, the cursor's own position is routed, so tracking does not
        // depend on mouse messages.
        HandlePointer(waiting ? CPointerEvent::FromMessage(*waiting) : CPointerEvent::AtCursor(GetModifierState(true)));
    }

    if (EventIsDueBefore(waiting)) {
        RunNextEvent();
        return true;
    }

    // A blocking wait would starve the idlers, so the loop waits only when there are none or they
    // are switched off.
    const bool mayWait = !options.neverWait && (options.noIdlers || !HasIdlers());
    if (std::optional<MSG> message = mayWait ? WaitForNativeMessage() : PeekNativeMessage(0, 0, PM_REMOVE)) {
        if (!options.noPointerTracking) {
            // The message may have arrived during the wait, after the first look, so its position
            // is routed as well.
            HandlePointer(CPointerEvent::FromMessage(*message));
        }
        if (InterceptMessage(*message)) {
            return true;
        }
        DispatchNatively(*message);
        // After a paint or timer message the step carries on to the idlers and timers and answers
        // false.
        if (!IsIdleMessage(*message)) {
            return true;
        }
    }

    if (!options.noIdlers) {
        RunNextIdler();
    }
    PollTimers(GetTickSeconds());
    return false;
}

bool CProcess::EventIsDueBefore(const std::optional<MSG>& waiting) const {
    const CProcessEvent* event = PeekNextEvent();
    if (!event) {
        return false;
    }
    // An event above 0 wins over any message, and with no message waiting even one below 0 is due.
    if (!waiting || event->GetPriority() > 0) {
        return true;
    }
    // At equal times the event goes first. An event of priority 0 made at 12.0 s runs before a
    // message of 12.5 s, but one made at 13.0 s lets that message pass.
    return event->GetPriority() == 0 && event->GetTime() <= GetMessageTimeSeconds(*waiting);
}

// Both answer a copy, since a nested loop overwrites the current message.
std::optional<MSG> CProcess::PeekNativeMessage(UINT first, UINT last, UINT removal) {
    MSG message;
    if (!::PeekMessageW(&message, nullptr, first, last, removal)) {
        return std::nullopt;
    }
    // A message that was only peeked at becomes the current one too. When none is found, the
    // previous one stays.
    return currentMessage_ = message;
}

std::optional<MSG> CProcess::WaitForNativeMessage() {
    MSG message;
    // The result is 0 for WM_QUIT and -1 for an error; neither becomes the current message.
    if (::GetMessageW(&message, nullptr, 0, 0) <= 0) {
        return std::nullopt;
    }
    return currentMessage_ = message;
}

// Answers whether a popup, an accelerator or a menu shortcut has used the message up.
bool CProcess::InterceptMessage(MSG& message) {
    // The order is the precedence: popups, then MDI keys, accelerators and the menu bar. A key
    // used up here is never translated, so it produces no character message.
    if (!FilterPopupClicks(message)) {
        return true;
    }
    if (const HWND client = GetMDIClientWindow(); client && ::TranslateMDISysAccel(client, &message)) {
        return true;
    }
    HACCEL accelerators = nullptr;
    HWND window = message.hwnd;
    GetAccelerators(accelerators, window);
    if (accelerators && ::TranslateAcceleratorW(window, accelerators, &message)) {
        return true;
    }
    return TranslateMenuShortcut(message);
}

bool CProcess::FilterPopupClicks(const MSG& message) {
    WindowSystem& windows = GetWindowSystem();
    // Tips get the message first, even when a popup then uses it up.
    windows.RelayToTips(message);
    return !IsButtonPress(message) || !windows.AnyPopupOpen() || windows.ClosePopupsForPress(message);
}

bool CProcess::TranslateMenuShortcut(const MSG& message) {
    // Combinations with Alt, and F10, arrive as WM_SYSKEYDOWN.
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
        return false;
    }
    ProcessMenuBar* bar = GetMenuBar();
    if (!bar) {
        return false;
    }
    bar->PrepareForDisplay({.shortcutsOnly = true});
    return bar->HandleKeyShortcut(CKeyboardMessage(message));
}

void CProcess::HandlePointer(const CPointerEvent& event) {
    if (IsActive()) {
        GetWindowSystem().RoutePointer(event);
    } else {
        GetWindowSystem().ForgetRolloverView();
    }
}

void CProcess::ForwardToWindowAt(const CDoublePoint& screenPoint, EPointRequest request) {
    GetWindowSystem().ForwardToWindowAt(screenPoint, request);
}

bool CProcess::TrackMouseStep(MouseTracking& tracker) {
    // The button's state is asked at each step, so the tracking ends even if the release message
    // never reaches this queue.
    const std::optional<UINT> release = FindReleaseOfHeldButton(tracker.GetTrackedButton());
    if (!release) {
        tracker.StopLoop();
        return true;
    }
    const std::optional<MSG> mouse = PeekNativeMessage(WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE);
    if (!mouse) {
        GetWindowSystem().PumpPointerMessages();
    } else if (mouse->message == *release) {
        // The release was only peeked at, so it stays queued for its window after the tracking.
        tracker.StopLoop();
        ClearPenSamples();
        return true;
    }

    const std::optional<MSG> message = TakeMessageWhileTracking(mouse);
    // The tracker gets its position before the message taken above is dispatched.
    const bool moved = FeedTracker(tracker);
    if (message) {
        DispatchNatively(*message);
        if (!IsIdleMessage(*message)) {
            return true;
        }
    }

    if (!moved && tracker.WantsIdle()) {
        tracker.DispatchIdle(GetTickSeconds());
    }
    // Queued events run only in idle steps here, whatever their priority.
    RunNextEvent();
    RunNextIdler();
    PollTimers(GetTickSeconds());
    return false;
}

// Input in order of time, then painting, then timers. All other messages wait until the tracking is over.
std::optional<MSG> CProcess::TakeMessageWhileTracking(const std::optional<MSG>& mouse) {
    const std::optional<MSG> key = PeekNativeMessage(WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE);
    // A key at 1000 ms goes before a mouse message at 1016 ms; at equal times the mouse goes
    // first.
    if (key && (!mouse || key->time < mouse->time)) {
        return PeekNativeMessage(key->message, key->message, PM_REMOVE);
    }
    if (mouse) {
        // The filter admits only the kind that was peeked at, so a release arriving in between is
        // not removed.
        return PeekNativeMessage(mouse->message, mouse->message, PM_REMOVE);
    }
    // PM_REMOVE does not take a paint message off the queue; it goes away once its window has
    // validated the region.
    const std::optional<MSG> paint = PeekNativeMessage(WM_PAINT, WM_PAINT, PM_REMOVE);
    return paint ? paint : PeekNativeMessage(WM_TIMER, WM_TIMER, PM_REMOVE);
}

double CProcess::GetCurrentMessageTime() const {
    return GetMessageTimeSeconds(currentMessage_);
}

CModifierKeys CProcess::GetCurrentModifiers() const {
    return GetModifierState(true);
}

CPointerEvent CProcess::GetLastPointerEvent() const {
    return CPointerEvent::FromMessage(currentMessage_);
}

}  // namespace Welkin

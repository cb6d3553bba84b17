/*
 * Runs a progress window alongside an operation that keeps the thread to itself. Start notes the
 * time, and each SetProgress opens the window once the delay has passed, then moves the bar.
 * ContinueAfterEvents pumps the event loop in short turns, during which the Cancel button sets
 * cancelRequested_, and the operation learns of it from the return value. Finish clears that flag
 * and closes the window. The waitCursor setting also serves as state: it stays true until the
 * window has shown.
 */
#include "welkin/assembled/CProgressDialog.h"

#include "welkin/controls/buttons/CPushButton.h"
#include "welkin/controls/progress/CSystemProgress.h"
#include "welkin/controls/text/CStaticText.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/CMenuMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Welkin {

namespace {

constexpr CDoublePoint kSize{450.0, 100.0};
constexpr CDoublePoint kPosition{CWindowPlacement::kCentered, -33.0};
constexpr double kMargin = 13.0;
constexpr CDoublePoint kButtonSize{100.0, 20.0};
constexpr double kBarInset = 3.0;  // From the top and the bottom of the button.
constexpr double kEventsInterval = 0.25;
constexpr double kCursorInterval = 0.1;

// True, and the time starts again, once more than the interval has passed.
bool TakeTurn(double& lastTime, double interval) {
    // The comparison is strict and the new turn counts from now: with an interval of 0.25 and a
    // last time of 10.0, 10.25 is refused, while 10.3 is accepted and becomes the last time.
    const double now = GetTickSeconds();
    if (now - lastTime <= interval) {
        return false;
    }
    lastTime = now;
    return true;
}

}  // namespace

CProgressDialog::CProgressDialog(CExecutable* owner, const ProgressDialogSetup& setup)
    : CWindow(owner, kWin_Dialog, kWin_CanMove | kWin_CanBullseye, CWindowPlacement(kMonitor_Main, kSize, kPosition)),
      setup_(setup) {}

void CProgressDialog::Start() {
    startTime_ = GetTickSeconds();
    cancelRequested_ = false;
    if (setup_.delay <= 0.0) {
        OpenAndDraw();
    }
    if (setup_.waitCursor) {
        GetWaitCursor().Reset();
    }
}

void CProgressDialog::Open() {
    // A key that was pressed before the window showed was not meant for it.
    MSG key{};
    ::PeekMessageW(&key, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);
    CWindow::Open();
}

void CProgressDialog::OpenAndDraw() {
    Open();
    // Draws at once, since the operation may not return to the event loop for a while.
    Update();
}

bool CProgressDialog::ShowIfDue() {
    if (!IsOpen() && GetTickSeconds() - startTime_ >= setup_.delay) {
        OpenAndDraw();
    }
    const bool shown = IsOpen() && bar_ != nullptr;
    // The exchange makes the arrow come back once only, and it stops SetProgress and Finish from
    // touching the cursor afterwards.
    if (shown && std::exchange(setup_.waitCursor, false)) {
        GetArrowCursor().Set();
    }
    return shown;
}

void CProgressDialog::SetProgress(double done, double total) {
    // Must come before the bar is used: the call may open the window, and its answer guarantees
    // that bar_ is not null.
    if (ShowIfDue()) {
        bar_->SetFraction(done, total);
    }
    if (setup_.waitCursor && TakeTurn(cursorTime_, kCursorInterval)) {
        GetWaitCursor().Set();
    }
}

bool CProgressDialog::ContinueAfterEvents(EventOptions options) {
    CProcess* process = GetProcess();
    // Before the window shows there is nothing to cancel with, so the operation simply goes on.
    if (process == nullptr || !IsOpen()) {
        return true;
    }
    if (TakeTurn(eventsTime_, kEventsInterval)) {
        // Stops at the cancel, which leaves later events in the queue.
        while (process->ProcessOneEvent(options) && !cancelRequested_) {
        }
    }
    return !cancelRequested_;
}

void CProgressDialog::Finish() {
    if (std::exchange(cancelRequested_, false)) {
        SetCloseRequested(true);
    }
    Close();
    // Still set only if the window never showed, in which case the wait cursor is still up.
    if (setup_.waitCursor) {
        GetArrowCursor().Set();
    }
}

void CProgressDialog::WindowCreated() {
    const CDoubleRect inner = GetContentRect().InsetBy(kMargin, kMargin);
    const CDoubleRect button = CDoubleRect::FromOriginAndSize(inner.BottomRight() - kButtonSize, kButtonSize);
    const CDoubleRect message(inner.left, inner.top, inner.right, button.top - kMargin);
    // In a content area of 450 by 100 the button spans 337 to 437 and the bar 13 to 324, or 13 to
    // 437 without Cancel.
    const CDoubleRect bar(inner.left, button.top + kBarInset, setup_.canCancel ? button.left - kMargin : inner.right,
                          button.bottom - kBarInset);

    MakePane<CStaticText>(*this, ViewSetup{.frame = message, .binding = kBind_Sizeable}, setup_.message, GetTextFont(),
                          StaticTextStyle{.wrap = true});
    bar_ = &MakePane<CSystemProgress>(*this, ViewSetup{.frame = bar, .binding = kBind_XSizeable | kBind_Bottom});
    cancelButton_ = &MakePane<CPushButton>(
        *this, ViewSetup{.frame = button, .binding = kBind_FixedBottomRight, .id = kDefaultCancel}, GetControlFont(),
        "$$$/Welkin/ProgressDialog/Cancel=Cancel");
    cancelButton_->SetVisible(setup_.canCancel);
    if (setup_.title.IsNotEmpty()) {
        SetTitle(setup_.title);
    }
}

void CProgressDialog::WindowClosing() {
    // With bar_ null, ShowIfDue answers false and SetProgress leaves the bar alone.
    bar_ = nullptr;
    cancelButton_ = nullptr;
    DeleteChildren();
}

CButtonControl* CProgressDialog::GetCancelButton() const {
    return cancelButton_;
}

bool CProgressDialog::HandleCommand(const CCommandMessage& message) {
    if (message.GetID() != kDefaultCancel) {
        return CWindow::HandleCommand(message);
    }
    // Does not close the window: the operation is still running and has to reach Finish itself.
    cancelRequested_ = true;
    return true;
}

bool CProgressDialog::HandleMenu(const CMenuMessage& message) {
    if (message.GetID() != kMenuApple) {
        return CWindow::HandleMenu(message);
    }
    message.EnableItem();
    return true;
}

}  // namespace Welkin

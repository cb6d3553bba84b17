// Shows the progress of a long operation, once it has lasted longer than a delay, and lets the user cancel it.
//
// The operation drives it from the user-interface thread: Start, then SetProgress and ContinueAfterEvents between its
// steps, then Finish. The window repaints and reacts only inside those calls.
#pragma once

#include "welkin/runtime/process/CProcess.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

class CProgressBar;
class CPushButton;

// The texts may be "$$$/" texts.
struct ProgressDialogSetup {
    CUtf8String title{};
    CUtf8String message{};
    double delay = 0.0;       // Seconds.
    bool waitCursor = false;  // Until the window shows.
    bool canCancel = true;
};

// Lets the loop handle what is pending, and nothing else.
inline constexpr EventOptions kPendingEventsOnly{.neverWait = true, .noIdlers = true, .noPointerTracking = true};

class CProgressDialog : public CWindow {
public:
    CProgressDialog(CExecutable* owner, const ProgressDialogSetup& setup);
    ~CProgressDialog() override { TearDown(); }

    void Start();
    void SetProgress(double done, double total);
    // Handles pending events, at most four times a second. False once the user has cancelled.
    [[nodiscard]] bool ContinueAfterEvents(EventOptions options = kPendingEventsOnly);
    void Finish();

    // Opens the window when the delay is over. Answers whether it shows.
    virtual bool ShowIfDue();
    // Null while the window is not open.
    [[nodiscard]] virtual CProgressBar* GetProgressBar() const { return bar_; }

    // CWindow
    [[nodiscard]] CButtonControl* GetCancelButton() const override;

    // CExecutable
    void Open() override;

    // CMessenger
    bool HandleCommand(const CCommandMessage& message) override;
    bool HandleMenu(const CMenuMessage& message) override;

protected:
    // CWindow
    void WindowCreated() override;
    void WindowClosing() override;

private:
    void OpenAndDraw();

    ProgressDialogSetup setup_;
    CProgressBar* bar_ = nullptr;
    CPushButton* cancelButton_ = nullptr;
    double startTime_ = 0.0;
    double eventsTime_ = 0.0;
    double cursorTime_ = 0.0;
    bool cancelRequested_ = false;
};

}  // namespace Welkin

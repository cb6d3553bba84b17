// The ready-made modal alert: a message with an explanation, an icon, up to four buttons, a check box that asks not to
// show it again, and a field to type into. It lives on the caller's stack for one Run.
#pragma once

#include <array>

#include "welkin/runtime/process/MessageBoxAlert.h"
#include "welkin/views/windows/CDialog.h"

namespace Welkin {

class CCheckButton;
class CEditString;
class CPushButton;
class CStaticText;

// The texts may be "$$$/" texts.
struct MessageAlertSetup {
    EAlertButtons buttons = EAlertButtons::kOk;
    EAlertIcon icon = EAlertIcon::kNone;
    CUtf8String message{};
    CUtf8String explanation{};
    CUtf8String title{};
    CObjID defaultButton = kAlertOk;  // What Return presses.
    bool showCheckBox = false;
    bool checkBoxOn = false;
    bool hasPrompt = false;
};

class CMessageAlert : public CAlert {
public:
    CMessageAlert(CExecutable* owner, const MessageAlertSetup& setup);
    ~CMessageAlert() override { TearDown(); }

    // `result` becomes kAlertOk, kAlertCancel, kAlertOther or kAlertOther2, or no ID when the alert was closed without
    // a button. `checkBoxOn`, if given, sets the check box and receives its final state.
    virtual void Run(CObjID& result, bool* checkBoxOn = nullptr);

    // What the prompt field starts with, and after the run what was entered.
    [[nodiscard]] const CUtf8String& GetPromptText() const { return promptText_; }
    void SetPromptText(const CUtf8String& text) { promptText_ = text; }

    // CWindow: without a Cancel button, Escape presses the negative answer unless that is the default.
    [[nodiscard]] CButtonControl* GetCancelButton() const override;

    // CView
    [[nodiscard]] CView* FindFirstTarget() override;
    void DrawContent(const CDrawArea& area) override;

    // CMessenger
    bool HandleCommand(const CCommandMessage& message) override;
    bool HandleValue(const CValueMessage& message) override;
    bool HandleMenu(const CMenuMessage& message) override;

protected:
    // CWindow
    void WindowCreated() override;
    void WindowClosing() override;

private:
    // The event loop, which callers reach through the other Run.
    using CAlert::Run;

    // An unused slot has no ID.
    struct Slot {
        CObjID id;
        CUtf8String title;
        double width = 0.0;
        CPushButton* button = nullptr;
    };

    [[nodiscard]] bool HasIcon() const { return setup_.icon != EAlertIcon::kNone; }
    [[nodiscard]] CDoublePoint GetPreferredClientSize() const;
    // Answers the width of the whole row.
    double MeasureButtons();
    [[nodiscard]] double GetCheckBoxWidth();
    void AddTexts(const CDoubleRect& area);
    void AddPromptField(const CDoubleRect& textArea);
    void AddCheckBox();
    void AddButtons(const CDoubleRect& row);
    void FitHeightToTexts();

    MessageAlertSetup setup_;
    std::array<Slot, 4> slots_;  // The affirmative answer, the negative one, and two others.
    CUtf8String checkBoxTitle_;
    CUtf8String promptText_;
    CObjID result_;

    // Children of the window, while the native window exists.
    CStaticText* message_ = nullptr;
    CStaticText* explanation_ = nullptr;
    CEditString* prompt_ = nullptr;
    CCheckButton* checkBox_ = nullptr;
};

}  // namespace Welkin

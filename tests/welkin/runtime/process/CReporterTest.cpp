/*
 * Checks how failures and questions reach the user. CatchAndReport runs a callable, turns what it
 * throws into a message box where one is due, and hands back the result or a fallback.
 * ShowMessageBoxAlert translates buttons and answers between the framework's IDs and those of
 * Windows. The fixture's alerts_ stands in for the user: it records the boxes and gives the answer
 * set beforehand.
 */
#include "welkin/runtime/process/CReporter.h"

#include <gmock/gmock.h>

#include <new>
#include <stdexcept>

#include "tests/support/ProcessFixture.h"
#include "welkin/runtime/base/CException.h"

namespace Welkin {
namespace {

using CReporterTest = Testing::ProcessFixture;
using MessageBoxAlertTest = Testing::ProcessFixture;
using Texts = std::vector<std::string>;

TEST_F(CReporterTest, ShowsEachKindOfFailureInItsOwnWords) {
    // The generic lambda throws each failure with its own type. Taking the texts also clears the
    // record, so each case sees only its own alerts.
    const auto reported = [&](const auto& failure) {
        CatchAndReport([&] { throw failure; });
        return alerts_.TakeTexts();
    };
    const std::string general = "The operation could not be completed.";
    // The constructor's text is the reason and comes second; the text from SetMessage goes above
    // it, with a blank line between.
    CError both("$$$/Test/Why=The disk is full.");
    both.SetMessage("$$$/Test/What=Could not save.");

    EXPECT_EQ(reported(both), Texts{"Could not save.\n\nThe disk is full."});
    EXPECT_EQ(reported(CError("$$$/Test/Key=No image.")), Texts{"No image."});
    EXPECT_EQ(reported(CError()), Texts{general});
    EXPECT_EQ(reported(CKolvariumError(-42)), Texts{general + "\n\nAn unknown host error has occurred."});
    EXPECT_EQ(reported(std::logic_error("bad layout")), Texts{"bad layout"});
    // Compared with each other, so the two must agree whatever the wording is.
    EXPECT_EQ(reported(std::bad_alloc()), reported(CSystemError(ERROR_OUTOFMEMORY)));
    EXPECT_EQ(reported(42), Texts{general});
    EXPECT_EQ(reported(CAbort()), Texts{});
    EXPECT_EQ(reported(CError("quiet", Notice::Beep)), Texts{});
}

TEST_F(CReporterTest, GuardAnswersTheResultOrTheFallbackAfterAnErrorAlert) {
    // Needs more than 32 bits. The fallback 0 is an int, so a guard that took its result type from
    // the fallback would cut the value to 0x23456789.
    constexpr LRESULT kWide = 0x123456789;
    EXPECT_EQ(CatchAndReport([] { return kWide; }, 0), kWide);
    EXPECT_EQ(CatchAndReport([]() -> LRESULT { throw CError(); }, -1), -1);

    const auto alerts = alerts_.Take();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Error");
    EXPECT_EQ(alerts[0].style, UINT{MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND});
}

TEST_F(MessageBoxAlertTest, MapsButtonsDefaultsAndAnswers) {
    using enum EAlertButtons;
    // pressed is what the box returns; style and answer are what is expected. Cancel is the second
    // button of OK/Cancel but the third of Yes/No/Cancel, hence MB_DEFBUTTON2 and MB_DEFBUTTON3.
    // Retry as the first button needs no flag, because MB_DEFBUTTON1 is 0.
    const struct {
        EAlertButtons buttons;
        CObjID defaultButton;
        UINT style;
        int pressed;
        CObjID answer;
    } cases[] = {
        {kOkCancel, kAlertCancel, MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, kAlertCancel},
        {kApplyDontApply, kAlertNo, MB_YESNO | MB_DEFBUTTON2, IDYES, kAlertOk},
        {kYesNoCancel, kAlertCancel, MB_YESNOCANCEL | MB_DEFBUTTON3, IDNO, kAlertOther},
        {kRetryCancel, kAlertRetry, MB_RETRYCANCEL, IDRETRY, kAlertOk},
        {kAbortRetryIgnore, kAlertRetry, MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDIGNORE, kAlertOther},
        {kAbortRetryIgnore, kAlertIgnore, MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDABORT, kAlertCancel},
    };
    for (const auto& c : cases) {
        alerts_.AnswerWith(c.pressed);
        EXPECT_EQ(ShowMessageBoxAlert({.buttons = c.buttons, .defaultButton = c.defaultButton}), c.answer);
        EXPECT_EQ(alerts_.Take().at(0).style, c.style | MB_SETFOREGROUND);
    }
}

TEST_F(MessageBoxAlertTest, FailedBoxAnswersCancelAndLeavesTheModalState) {
    struct Desktop : WindowSystem {
        void EnterModal() override { log += '('; }
        void ExitModal() override { log += ')'; }
        std::string log;
    } desktop;
    WindowSystem* outer = SetWindowSystem(&desktop);
    // MessageBox returns 0 when it fails, a value that matches no button.
    alerts_.AnswerWith(0);

    EXPECT_EQ(ShowMessageBoxAlert({.message = "Hello"}), kAlertCancel);
    // desktop is a local object, so the outer window system must be back in place before the
    // function ends.
    SetWindowSystem(outer);
    EXPECT_EQ(desktop.log, "()");
    EXPECT_EQ(alerts_.TakeTexts(), Texts{"Hello"});
}

}  // namespace
}  // namespace Welkin

/*
 * Drives native and custom buttons in one dialog with real mouse and key input, then checks the
 * commands and value reports they send. Push buttons send commands, while check buttons report a
 * change of value. Input runs inside Play, and the collected messages are mostly examined after it
 * returns. Taking messages between steps keeps the reports of one step out of the next.
 */
#include "tests/welkin/controls/ControlFixture.h"
#include "welkin/controls/buttons/CCheckButton.h"
#include "welkin/controls/buttons/CCustomButton.h"
#include "welkin/controls/buttons/CPushButton.h"
#include "welkin/views/panes/SpaceKeyGuard.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Testing::Screenshot;

// Shares a dialog with one button of each sort. Both check buttons start with value 2, the neutral
// state, so that the first click has a mixed state to leave.
class ButtonTest : public Testing::ControlFixture {
protected:
    void OpenButtons() {
        OpenLayout(R"(CDialog(placement: place_column, margin: 10, spacing: 8) {
            CPushButton(view_id: 'ok', button_label: 'OK', default_button: true);
            CPushButton(view_id: 'cancel', button_label: 'Cancel', cancel_button: true);
            CCheckButton(view_id: 'check', button_label: '&Preview', button_value: 2);
            CCustomButton(view_id: 'custom', button_label: 'Custom', width: 120, height: 24);
            CCustomButton(view_id: 'toggle', button_kind: kCheckButton, button_value: 2);
        })");
    }

    const CObjID ok_{"ok"};
    const CObjID cancel_{"cancel"};
    const CObjID custom_{"custom"};
};

TEST_F(ButtonTest, CustomButtonClicksOnlyWhenReleasedInside) {
    OpenButtons();
    auto& button = Find<CCustomButton>("custom");
    // Reads the state through Ask because it is called in the middle of a Play sequence.
    const auto isPressed = [&] { return input_.Ask([&] { return button.GetState().pressed; }); };
    Play([&] {
        input_.MoveTo(CenterOf(button));
        input_.Press();
        EXPECT_TRUE(isPressed());
        input_.MoveTo(CenterOf(Find("ok")));
        // Waits until the button has noticed that the pointer left. Without this the release could
        // arrive while it still counts as pressed.
        input_.WaitUntil([&] { return !button.GetState().pressed; });
        input_.Release();
    });
    EXPECT_THAT(messages_.TakeCommands(), IsEmpty());

    Play([&] {
        input_.Click(CenterOf(button));
        input_.Click(CenterOf(button), Testing::Button::kRight);
    });
    // One command comes from the left click and one from the right, since this button answers to
    // both.
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(custom_, custom_));

    button.Disable();
    EXPECT_FALSE(button.Click());
}

TEST_F(ButtonTest, PressCancelledByTheSystemDoesNotClick) {
    OpenButtons();
    auto& button = Find<CCustomButton>("custom");
    Play([&] {
        input_.MoveTo(CenterOf(button));
        input_.Press();
        // Windows sends WM_CANCELMODE to end modes such as mouse capture. It is delivered between
        // press and release, so the release finds no press to complete.
        input_.Ask([&] { ::SendMessageW(window_->GetWindowHandle(), WM_CANCELMODE, 0, 0); });
        input_.Release();
    });
    EXPECT_THAT(messages_.TakeCommands(), IsEmpty());
    EXPECT_FALSE(button.GetState().pressed);
}

TEST_F(ButtonTest, PartialRepaintOfACustomButtonChangesNothing) {
    OpenButtons();
    auto& button = Find<CCustomButton>("custom");
    // The whole window is captured, so stray drawing outside the button would show up as well.
    const auto whole = Screenshot::OfDrawingIn(window_->GetWindowHandle());
    button.RefreshRegion(CRegion(20, 4, 70, 20), true);
    EXPECT_TRUE(Screenshot::OfDrawingIn(window_->GetWindowHandle()) == whole);
}

TEST_F(ButtonTest, MixedCheckBoxesBecomeOnAndReportIt) {
    OpenButtons();
    for (const char* id : {"check", "toggle"}) {
        Play([&] { input_.Click(CenterOf(Find(id))); });
        const auto reports = messages_.TakeValues<EButtonValue>(CObjID(id));
        // Stops here when the count is wrong, because the lines below index the first report.
        ASSERT_EQ(reports.size(), 1U) << id;
        EXPECT_EQ(reports[0].GetChangeKind(), EChangeKind::kChanged);
        EXPECT_EQ(reports[0].GetValue(), EButtonValue::kOn);
        EXPECT_EQ(reports[0].GetPreviousValue(), EButtonValue::kNeutral);

        // A value set from code is not reported, unlike the click above.
        Find<CButtonControl>(id).SetOff();
        EXPECT_THAT(messages_.TakeKinds(CObjID(id)), IsEmpty());
    }
}

// Return goes to the default button and Space to the focused one, which are both 'ok' here, and
// Escape goes to 'cancel'. Alt+P follows the '&Preview' mnemonic: it turns the check button on and
// makes it the target, so the later keys reach it.
TEST_F(ButtonTest, KeysPressEachButtonOnce) {
    OpenButtons();
    auto& check = Find<CCheckButton>("check");
    Play([&] {
        input_.Key(VK_RETURN);
        input_.Key(VK_SPACE);
        input_.Key(VK_ESCAPE);
        input_.Key('P', {VK_MENU});
    });
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(ok_, ok_, cancel_));
    EXPECT_TRUE(check.IsOn());
    EXPECT_TRUE(check.IsCurrentTarget());

    // The button is already on, so the pluses change nothing, the first minus turns it off and the
    // second changes nothing.
    Play([&] { input_.Type(L"++--"); });
    EXPECT_TRUE(check.IsOff());
    EXPECT_EQ(messages_.TakeKinds(check.GetID()).size(), 2U);

    // While the key is suspended, Space leaves the button off instead of turning it on. The
    // matching resume comes before the expectation, so a failure there cannot leave the key
    // suspended for later tests.
    SuspendButtonSpaceKey();
    Play([&] { input_.Key(VK_SPACE); });
    ResumeButtonSpaceKey();
    EXPECT_TRUE(check.IsOff());
}

TEST_F(ButtonTest, SpaceClicksADrawnButtonExceptOnceAfterADeactivation) {
    OpenLayout("CDialog(margin: 10) { CButton(view_id: 'custom', view_options: kView_TabStop); }");
    EXPECT_EQ(Find("custom").GetBounds().Size(), CDoublePoint(26, 23));
    const auto space = [&] { input_.Key(VK_SPACE); };
    // After the window is deactivated and activated again, the first Space is swallowed and the
    // second one clicks.
    window_->Deactivate();
    window_->Activate();
    Play(space);
    EXPECT_THAT(messages_.TakeCommands(), IsEmpty());
    Play(space);
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(custom_));
}

TEST_F(ButtonTest, DoubleClickIsTwoClicks) {
    OpenButtons();
    Play([&] { input_.DoubleClick(CenterOf(Find("cancel"))); });
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(cancel_, cancel_));
}

TEST_F(ButtonTest, NewLabelLeavesFocusAndVisibilityAlone) {
    OpenButtons();
    auto& ok = Find<CPushButton>("ok");
    auto& cancel = Find<CPushButton>("cancel");
    // Focus has to start on 'ok', or the same check after the label change would prove nothing.
    ASSERT_EQ(::GetFocus(), ok.GetNativeHandle());
    cancel.Hide();
    // The part after the equals sign becomes the label, so the text reads back as "Go".
    ok.SetText("$$$/Test/Go=Go");
    cancel.SetText("Reset");
    EXPECT_EQ(ok.GetText(), "Go");
    EXPECT_EQ(::GetFocus(), ok.GetNativeHandle());
    EXPECT_FALSE(::IsWindowVisible(cancel.GetNativeHandle()));
}

}  // namespace
}  // namespace Welkin

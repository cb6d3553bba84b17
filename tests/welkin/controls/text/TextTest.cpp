/*
 * Exercises edit fields and static labels in real dialogs. The field tests type into a dialog with
 * a second field and two buttons, then check the text, the change reports and the commands that
 * got past the field. The label tests measure wrapping and drag a label to send changes to another
 * view.
 */
#include "tests/welkin/controls/ControlFixture.h"
#include "welkin/controls/text/CEditString.h"
#include "welkin/controls/text/CStaticText.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum EChangeKind;

class EditFieldTest : public Testing::ControlFixture {
protected:
    // The field starts as the keyboard target, with nothing reported.
    CEditString& OpenField(const std::string& attributes = "text_options: 0") {
        // The second field receives Tab and the label's mnemonic. The default and cancel buttons
        // show by their commands whether Return and Escape got past the field.
        OpenLayout(("CDialog(placement: place_column, margin: 10, spacing: 5) {"
                    "  CEditString(view_id: 'field', width: 160, " +
                    attributes +
                    ");"
                    "  CStaticText(text: '&Other', hotkey_id: 'other');"
                    "  CEditString(view_id: 'other', width: 160);"
                    "  CPushButton(view_id: 'ok', button_label: 'OK', default_button: true);"
                    "  CPushButton(view_id: 'cancel', button_label: 'Cancel', cancel_button: true);"
                    "}")
                       .c_str());
        // Opening the dialog already starts editing. Taking that report here checks it and keeps
        // it out of the lists the tests compare later.
        EXPECT_THAT(messages_.TakeKinds(field_), ElementsAre(kEditingBegan));
        return Find<CEditString>("field");
    }

    const CObjID field_{"field"};
};

TEST_F(EditFieldTest, ReportsTypingAndCommitsOnTabButNotTextFromCode) {
    CEditString& field = OpenField();
    // Text set by code must add no report, so the list below holds just the two letters and the
    // commit. Selecting it all lets "ab" replace "old".
    field.SetText("old");
    field.SelectAll();
    Play([&] {
        input_.Type(L"ab");
        input_.Key(VK_TAB);
    });
    EXPECT_EQ(field.GetText(), "ab");
    EXPECT_THAT(messages_.TakeKinds(field_), ElementsAre(kTyped, kTyped, kCommitted));
    EXPECT_TRUE(Find<CEditString>("other").IsEditing());
}

TEST_F(EditFieldTest, ReturnReachesTheDefaultButtonUnlessTheValidatorRefuses) {
    CEditString& field = OpenField();
    // A validator that refuses stops Return at the field: nothing is committed and the default
    // button is not pressed. Once it is cleared, the field's own command comes first and that of
    // the button second.
    field.SetValidator([](CEditString&, bool) { return false; });
    Play([&] { input_.Key(VK_RETURN); });
    EXPECT_THAT(messages_.TakeKinds(field_), IsEmpty());
    EXPECT_THAT(messages_.TakeCommands(), IsEmpty());

    field.ClearValidator();
    Play([&] { input_.Key(VK_RETURN); });
    EXPECT_THAT(messages_.TakeKinds(field_), testing::Contains(kCommitted));
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(field_, CObjID("ok")));
}

TEST_F(EditFieldTest, MultiLineFieldKeepsReturnButNotEscape) {
    CEditString& field = OpenField("text_options: kEdit_MultiLine, text_lines: 3");
    Play([&] {
        input_.Type(L"a");
        input_.Key(VK_RETURN);
        input_.Key(VK_ESCAPE);
    });
    // Return went into the text as a line break and not to the default button, while Escape still
    // reached the cancel button.
    EXPECT_EQ(field.GetText(), "a\r\n");
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(CObjID("cancel")));
}

TEST_F(EditFieldTest, LimitStopsTypingButNotPasting) {
    CEditString& field = OpenField("max_characters: 3");
    Play([&] { input_.Type(L"abcd"); });
    EXPECT_EQ(field.GetText(), "abc");
    // Typing "x" over "ab" leaves "xc". That is cut and pasted back with Ctrl+V, then F4 pastes it
    // a second time. The result has four characters, one more than typing would allow.
    field.SetSelection({0, 2});
    Play([&] {
        input_.Type(L"x");
        input_.Key('A', {VK_CONTROL});
        input_.Key('X', {VK_CONTROL});
        input_.Key('V', {VK_CONTROL});
        input_.Key(VK_F4);
    });
    EXPECT_EQ(field.GetText(), "xcxc");
}

TEST_F(EditFieldTest, LabelsMnemonicFocusesItsTarget) {
    OpenField();
    // Alt+O is the mnemonic of the label "&Other". A label takes no text itself, so the focus goes
    // to the field named by hotkey_id.
    Play([&] { input_.Key('O', {VK_MENU}); });
    EXPECT_EQ(::GetFocus(), Find<CEditString>("other").GetNativeHandle());
}

TEST_F(EditFieldTest, GrowsAwayFromItsAnchorAndStaysInItsParent) {
    OpenWindow(200, 100);
    auto& field = MakePane<CEditString>(*window_, ViewSetup{.frame = {140, 10, 150, 30}}, EditFieldSetup{});
    field.SetGrowLimits({.anchor = kPos_TopRight, .minimumWidth = 20, .maximumWidth = 500});
    field.SetAutoGrow(true);
    // The anchor is the top right corner, so the right edge stays at 150 and a change in width
    // moves the left edge.
    EXPECT_EQ(field.GetFrame(), CDoubleRect(124, 10, 150, 30));

    field.SetText("wider now");
    EXPECT_LT(field.GetFrame().left, 124);
    EXPECT_EQ(field.GetFrame().right, 150);

    field.SetText(CUtf8String::FromCodePoint('W', 60));
    // The growth limit of 500 is wider than the 200 of the window. The field therefore fills the
    // window from 0 to 200, and its right edge gives way even though it is the anchor.
    EXPECT_EQ(field.GetFrame(), CDoubleRect(0, 10, 200, 30));
}

using LabelTest = Testing::ControlFixture;

TEST_F(LabelTest, WrapsToItsGivenWidth) {
    OpenLayout(R"(CDialog() {
        CStaticText(view_id: 'line', text: 'several words that do not fit');
        CStaticText(view_id: 'box', text: 'several words that do not fit', static_wrap: true, width: 70);
    })");
    // Without a width the label is as large as its text on one line. The wrapped one is held to
    // 70, so it needs at least two lines, and its minimum height has to follow from that width.
    EXPECT_EQ(Find("line").GetBounds().Size(), Find("line").GetMinimumSize());
    EXPECT_GE(Find("box").GetHeight(), 2 * Find("line").GetHeight());
    EXPECT_EQ(Find("box").GetHeight(), Find("box").GetMinimumSize().y);
}

TEST_F(LabelTest, DraggingScrubsAnEnabledTarget) {
    // Stands in for a control that a label can adjust. It adds up the movements and keeps the
    // phases in order, so a test can check both the total and the sequence.
    struct Scrubbed : CPane {
        using CPane::CPane;
        [[nodiscard]] bool AcceptsLabelAction() const override { return true; }
        void LabelAction(const CPointerEvent&, double delta, EChangeKind phase) override {
            distance += delta;
            phases.push_back(phase);
        }
        double distance = 0.0;
        std::vector<EChangeKind> phases;
    };
    OpenLayout("CDialog(margin: 40) { CPane() { CStaticText(view_id: 'label', text: 'Size', scrub_id: 'size'); } }");
    // The target is made after the layout with the label, so its id cannot be resolved while the
    // label is being built.
    auto& target = MakePane<Scrubbed>(*window_, ViewSetup{.id = CObjID("size")});
    const POINT start = CenterOf(Find("label"));
    const auto drag = [&] { input_.Drag(start, {start.x + 30, start.y}); };

    Play(drag);
    // Each movement carries the distance since the one before, so the sum equals the 30 pixels
    // dragged. At least one phase must lie between the beginning and the end.
    EXPECT_EQ(target.distance, 30.0);
    ASSERT_GE(target.phases.size(), 3U);
    EXPECT_EQ(target.phases.front(), kTrackingBegan);
    EXPECT_EQ(target.phases.back(), kTrackingEnded);

    target.Disable();
    Play(drag);
    EXPECT_EQ(target.distance, 30.0);
}

}  // namespace
}  // namespace Welkin

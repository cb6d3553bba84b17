/*
 * Covers panes that coordinate their children: radio groups, frames with an insert in their edge,
 * and switch panes with their popups. The layouts are shared as text constants and opened afresh
 * by each test that uses them. Group and popup tests tell a user's action from a change made in
 * code by looking at the reports left in the message log. The frame test reads single pixels,
 * because the gap in the line can be seen nowhere else.
 */
#include "tests/welkin/controls/DrawnControlFixture.h"
#include "welkin/controls/groups/CGroupPane.h"
#include "welkin/controls/groups/CSwitchPane.h"
#include "welkin/controls/groups/CSwitchPopup.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using GroupPaneTest = Testing::DrawnControlFixture;
using FrameInsertTest = Testing::DrawnControlFixture;
using SwitchPaneTest = Testing::DrawnControlFixture;

// 'b' is disabled and 'nested' belongs to an inner group, so neither may take part in the outer
// group's arrow keys. The outer selection must also ignore a click on 'nested'.
constexpr const char* kRadioGroup = R"(
    CGroupPane(view_id: 'group', placement: place_row) {
        CButton(view_id: 'a', button_kind: kRadioButton, view_options: kView_TabStop);
        CButton(view_id: 'b', button_kind: kRadioButton, view_options: kView_TabStop, view_disabled: true);
        CButton(view_id: 'c', button_kind: kRadioButton, view_options: kView_TabStop);
        CGroupPane(view_id: 'inner') { CButton(view_id: 'nested', button_kind: kRadioButton); }
    })";

TEST_F(GroupPaneTest, ReportsAChangeFromOneOfItsOwnButtonsToAnother) {
    OpenRow(kRadioGroup);
    const auto& group = Find<CGroupPane>("group");
    Play([&] { input_.Click(CenterOf(Find("a"))); });
    EXPECT_EQ(group.GetSelectedID(), CObjID("a"));
    // Going from no selection to 'a' is not reported as a change by the group, although the button
    // still sends its command.
    EXPECT_THAT(messages_.TakeKinds(CObjID("group")), IsEmpty());
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(CObjID("a")));

    Play([&] {
        // The first click moves the choice from 'a' to 'c'. The click on 'nested' leaves the outer
        // group alone and the last one picks what is already chosen, so one change is reported for
        // three clicks.
        for (const char* id : {"c", "nested", "c"}) {
            input_.Click(CenterOf(Find(id)));
            EXPECT_EQ(input_.Ask([&] { return group.GetSelectedID(); }), CObjID("c"));
        }
    });
    const auto changes = messages_.TakeValues<CObjID>(CObjID("group"));
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].GetValue(), CObjID("c"));
    EXPECT_EQ(changes[0].GetPreviousValue(), CObjID("a"));
}

TEST_F(GroupPaneTest, ArrowKeysMoveTheTargetRoundTheReadyButtonsWithoutSelecting) {
    OpenRow(kRadioGroup);
    ASSERT_TRUE(Find("a").TakeTarget());
    // Right from 'a' skips the disabled 'b' and lands on 'c', Down wraps round to 'a', and Left
    // wraps back to 'c'.
    for (const auto& [key, target] : {std::pair<WORD, const char*>{VK_RIGHT, "c"}, {VK_DOWN, "a"}, {VK_LEFT, "c"}}) {
        Play([&, pressed = key] { input_.Key(pressed); });
        EXPECT_TRUE(Find(target).IsCurrentTarget()) << key;
    }
    EXPECT_EQ(Find<CGroupPane>("group").GetSelectedID(), CObjID());
}

TEST_F(FrameInsertTest, WidensItsEdgeAndBreaksTheLineAroundItsChildren) {
    OpenRow(R"(CFramePane(view_id: 'frame', frame_style: kFrameSolidDark, width: 100, height: 60, margin: 0) {
                   CFrameInsert(vertical: align_top, margin_left: 20, margin_right: 20) { CPane(width: 30, height: 15); }
               })");
    const auto& frame = Find<CFramePane>("frame");
    // The top inset is 15, the height of the child that sits in the edge.
    EXPECT_EQ(frame.GetFrameInsets(), CDoubleRect(0, 15, 0, 0));

    const Testing::Screenshot picture = PictureOf(frame);
    const int line = static_cast<int>(frame.GetFrameLineRect().top);
    const std::uint32_t background = picture.At(50, 40);
    // The child spans 20 to 50 after its left margin, and the line stops two pixels short on
    // either side. It is therefore hidden from 18 to 51 and drawn again at 17 and 52.
    for (const auto& [x, hidden] : {std::pair{17, false}, {18, true}, {35, true}, {51, true}, {52, false}}) {
        EXPECT_EQ(picture.At(x, line) == background, hidden) << x;
    }
}

// The popup comes before the pane it controls, so it must cope with a switch that appears later in
// the layout. 'lost' names a plain pane instead of a switch and ends up with no items.
constexpr const char* kSwitch = R"(
    CSwitchPopup(view_id: 'popup', switch_id: 'switch', view_options: kView_TabStop);
    CSwitchPopup(view_id: 'lost', switch_id: 'other');
    CSwitchPane(view_id: 'switch', case_id: 'two', placement: place_offscreen) {
        CCasePane(view_id: 'one', title: 'One', width: 30, height: 30);
        CPane(view_id: 'other', width: 10, height: 10);
        CCasePane(view_id: 'two', title: '$$$/Test/Two=Two', width: 30, height: 30);
    })";

TEST_F(SwitchPaneTest, ShowsOneCaseAndLeavesOtherChildrenAlone) {
    OpenRow(kSwitch);
    auto& pane = Find<CSwitchPane>("switch");
    const auto shown = [&] {
        return std::vector{Find("one").IsVisible(), Find("other").IsVisible(), Find("two").IsVisible()};
    };
    EXPECT_THAT(shown(), ElementsAre(false, true, true));
    // Cases are numbered from 1 and the plain pane between them is not counted, so 'two' has index
    // 2.
    EXPECT_EQ(pane.GetCurrentIndex(), 2U);
    pane.SelectCase(CObjID("one"));
    EXPECT_THAT(shown(), ElementsAre(true, true, false));
    // An index past the last case hides every case and leaves no current one, while the plain pane
    // stays visible.
    pane.SelectCaseAt(3);
    EXPECT_THAT(shown(), ElementsAre(false, true, false));
    EXPECT_EQ(pane.GetCurrentCase(), nullptr);
}

TEST_F(SwitchPaneTest, FollowsItsPopupWhichReportsOnlyTheUsersChoice) {
    OpenRow(kSwitch);
    auto& popup = Find<CSwitchPopup>("popup");
    EXPECT_EQ(Find<CSwitchPopup>("lost").GetItemCount(), 0U);
    EXPECT_EQ(popup.GetItemText(popup.GetValue()), "Two");

    ASSERT_TRUE(popup.TakeTarget());
    // Up moves from the second entry to the first, which switches the pane and is reported as the
    // user's choice.
    Play([&] { input_.Key(VK_UP); });
    EXPECT_TRUE(Find("one").IsVisible());
    EXPECT_THAT(messages_.TakeKinds(CObjID("popup")), ElementsAre(EChangeKind::kChanged));

    popup.SelectCase(CObjID("two"));
    // Pending messages are handled first, so a report that was merely posted would still be caught
    // below.
    Testing::PumpPending();
    EXPECT_TRUE(Find("two").IsVisible());
    EXPECT_EQ(popup.GetValue(), 2U);
    EXPECT_THAT(messages_.TakeKinds(CObjID("popup")), IsEmpty());
}

}  // namespace
}  // namespace Welkin

/*
 * Builds a tabbed frame and single tab panels from layout text, then drives them with mouse input
 * and checks which page shows, where the tabs lie and what is reported. The frame tests start in
 * OpenFrame, which leaves three pages with the middle one current. Input runs inside Play, and its
 * messages are taken from messages_ afterwards. Taking also empties the record, so a later count
 * covers just what happened since.
 */
#include "tests/welkin/controls/DrawnControlFixture.h"
#include "welkin/controls/tabs/CTabEnclosurePane.h"
#include "welkin/controls/tabs/CTabPane.h"
#include "welkin/controls/tabs/CTabbedFrame.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/interaction/CTip.h"

namespace Welkin {
namespace {

using testing::ElementsAre;

class TabsTest : public Testing::DrawnControlFixture {
protected:
    // The extra attributes are appended to the frame's own, so a test picks the width or the
    // style. Tabs are laid out here at once because the tests read tab rectangles before any input
    // is played.
    CTabbedFrame& OpenFrame(const std::string& attributes) {
        OpenRow("CTabbedFrame(view_id: 'frame', case_id: 'b', placement: place_offscreen, height: 90, " + attributes +
                R"() {
            CTabbedPane(view_id: 'a', title: 'The first page', width: 40, height: 20);
            CTabbedPane(view_id: 'b', title: 'The second page', width: 40, height: 20);
            CTabbedPane(view_id: 'c', title: 'The third page', width: 40, height: 20, view_tip: 'Own'); })");
        auto& frame = Find<CTabbedFrame>("frame");
        frame.LayoutTabs();
        return frame;
    }

    CDoubleRect TabRect(const char* id) const { return Find<CTabbedPane>(id).GetTabRect(); }
    std::size_t TakeSwitchCount() { return messages_.TakeKinds(CObjID("frame")).size(); }
};

TEST_F(TabsTest, AClickOnAnotherTabSwitchesAndReportsOnce) {
    CTabbedFrame& frame = OpenFrame("width: 400");
    EXPECT_EQ(TabRect("a").Height(), 18);
    // The page "b" is current from the start, so the first click reports nothing. The second
    // switches to "c" and gives the one kChanged. Had the third click reached another tab, a
    // second report would follow and "c" would be hidden.
    Play([&] {
        input_.Click(PixelOf(frame, TabRect("b").Center()));
        input_.Click(PixelOf(frame, TabRect("c").Center()));
        // The bar's last row belongs to the current tab.
        input_.Click(PixelOf(frame, {20, 18}));
    });
    EXPECT_THAT(messages_.TakeKinds(CObjID("frame")), ElementsAre(EChangeKind::kChanged));
    EXPECT_TRUE(Find("c").IsVisible());
    EXPECT_FALSE(Find("b").IsVisible());
}

TEST_F(TabsTest, RemovingTheCurrentTabSelectsTheLeftNeighbourThenTheRight) {
    CTabbedFrame& frame = OpenFrame("width: 400");
    // Hiding "b" falls back to "a" on its left. Hiding "a", which has no left neighbour, falls to
    // "c", and hiding the last tab leaves an empty id. Each step counts as one switch.
    for (const CObjID next : {CObjID("a"), CObjID("c"), CObjID()}) {
        frame.ShowTab(frame.GetCurrentCaseId(), false);
        EXPECT_EQ(frame.GetCurrentCaseId(), next);
        EXPECT_EQ(TakeSwitchCount(), 1U);
    }
    // Positions count from one, so 3 is "c". Showing a tab again does not select it: its tab can
    // be hit, but its page stays hidden and no switch is reported.
    frame.ShowTabAt(3, true);
    EXPECT_EQ(frame.CountShownTabs(), 1U);
    EXPECT_EQ(frame.TabAtPoint({10, 10}), &Find("c"));
    EXPECT_FALSE(Find("c").IsVisible());
    EXPECT_EQ(TakeSwitchCount(), 0U);
}

TEST_F(TabsTest, TabsThatDoNotFitOverlapUnderTheCurrentOne) {
    CTabbedFrame& frame = OpenFrame("width: 150");
    EXPECT_EQ(TabRect("c").right, frame.GetFrameRect().right);
    EXPECT_GE(TabRect("b").left - TabRect("a").left, 8);
    EXPECT_GE(TabRect("c").left - TabRect("b").left, 8);

    // One pixel inside the left edge of "c" lies within all three overlapping tabs, so the hit
    // shows which tab is on top. That must be whichever was selected last.
    const CDoublePoint underAll(TabRect("c").left + 1, 10);
    for (const char* id : {"a", "b", "c"}) {
        frame.SelectTabById(CObjID(id));
        EXPECT_EQ(frame.TabAtPoint(underAll), &Find(id)) << id;
    }
}

TEST_F(TabsTest, TheMenuButtonOpensTheMenuOfTheCurrentTab) {
    CTabbedFrame& frame = OpenFrame("width: 400");
    frame.GetCurrentTab()->SetTabMenu(&menu_);
    const CDoubleRect button = frame.GetMenuButtonRect();
    Play([&] {
        EXPECT_EQ(OpenMenuAt(PixelOf(frame, button.Center())).top, PixelOf(frame, button.BottomRight()).y);
        // The pressed state is read while the menu is still open. Choosing an item ends the menu,
        // and the button must be released by then.
        EXPECT_TRUE(input_.Ask([&] { return frame.GetMenuButtonState().pressed; }));
        ChooseFirstItem();
    });
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(CObjID("first")));
    EXPECT_FALSE(frame.GetMenuButtonState().pressed);
}

TEST_F(TabsTest, IconTabsShowTheirTips) {
    CTabbedFrame& frame = OpenFrame("width: 200, tab_style: kTabStyle_IconBar");
    EXPECT_EQ(TabRect("b"), CDoubleRect(27, 2, 49, 26));
    CTip::EnableTips(true);
    const auto tipAt = [&](CDoublePoint point) {
        input_.MoveTo(PixelOf(frame, point));
        return input_.Ask([] { return CTip::GetActiveTip() != nullptr ? CTip::GetActiveTip()->GetText() : "none"; });
    };
    Play([&] {
        // A page without a view_tip shows its title, "c" shows its own tip, and the page area
        // below the bar shows none.
        EXPECT_EQ(tipAt(TabRect("a").Center()), "The first page");
        EXPECT_EQ(tipAt(TabRect("c").Center()), "Own");
        EXPECT_EQ(tipAt(Find("b").GetFrame().Center()), "none");
    });
}

TEST_F(TabsTest, APanelStartsHiddenAndItsIdFollowsItsIndex) {
    OpenRow(R"(CTabPane(width: kTab_DefaultPanelWidth, height: kTab_DefaultPanelHeight);
               CTabPane(view_id: 'named');
               CTabEnclosurePane(view_id: 'enclosure', height: 30, enclosure_index: 4);)");
    auto& panel = Find<CTabPane>("welkin/tab/pane");
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ(panel.GetBounds().Size(), CDoublePoint(206, 96));
    // An unnamed panel carries a framework id that changes with its index, while a panel named in
    // the layout keeps its name. If that name were replaced, the Find below would throw.
    panel.SetPanelIndex(3);
    EXPECT_EQ(panel.GetID(), kTabPaneIds[3]);
    Find<CTabPane>("named").SetPanelIndex(3);
    EXPECT_NO_THROW(Find("named"));

    const CTabEnclosure& enclosure = Find<CTabEnclosurePane>("enclosure");
    EXPECT_EQ(enclosure.GetSize(), CDoublePoint(206, 30));
    EXPECT_EQ(enclosure.GetIndex(), 4U);
}

}  // namespace
}  // namespace Welkin

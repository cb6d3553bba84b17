/*
 * Opens a scroller around a pane from layout text and compares frames, bar values and scroll
 * positions with exact numbers. Those numbers rest on one geometry: bars 16 thick leave a 200 by
 * 100 pane in the 216 by 116 scroller, so an image of 500 by 400 can scroll by 300 both ways.
 * Input runs through Play, and the tests check that pane and bars agree afterwards.
 */
#include "welkin/assembled/CScroller.h"

#include <gmock/gmock.h>

#include "tests/support/ImagePixels.h"
#include "tests/support/WindowFixture.h"
#include "welkin/assembled/ViewClassRegistrars.h"
#include "welkin/controls/scrollbars/CSizeBox.h"
#include "welkin/views/core/CScrollbarControl.h"

namespace Welkin {
namespace {

class CScrollerTest : public Testing::WindowFixture {
protected:
    // Must come before a layout is opened, because the layouts name their view classes as text.
    CScrollerTest() { ReferenceViewClassRegistrars(); }

    // 216 by 116, around a pane whose image is 500 by 400.
    CScroller& OpenScroller(const std::string& attributes = "") {
        // The attributes are appended straight after `height: 116`, so a non-empty string has to
        // begin with a comma.
        OpenLayout(("CDialog() { CScroller(view_id: 'scroller', width: 216, height: 116" + attributes +
                    ") { CScrollPane(view_id: 'pane', frame_interior: kInterior_ScrollerPane, view_bullseye: true, "
                    "view_binding: kBind_Sizeable + kBind_Scrollable + kBind_LimitTopLeft, "
                    "view_bounds_width: 500, view_bounds_height: 400); } }")
                       .c_str());
        // Each call points pane_ at the pane of the layout just opened.
        pane_ = &Find<CScrollPane>("pane");
        return Find<CScroller>("scroller");
    }

    // Casts across to the view side of a bar; a bar that is no CView makes the cast throw
    // std::bad_cast.
    static CView& ViewOf(CScrollbarControl* bar) { return dynamic_cast<CView&>(*bar); }

    CScrollPane* pane_ = nullptr;
};

TEST_F(CScrollerTest, MeasuresItsControls) {
    // The layouts give no width or height, so the sizes come from the parts: 70 is 64 plus a frame
    // of 3 on both sides, and 73 is 64 plus the gap of 9.
    const std::pair<std::string, CDoublePoint> cases[] = {
        {"frame_size: 3", {70, 70}},
        {"scroller_attributes: kScroller_YBar", {16, 64}},
        {"scroller_attributes: kScroller_XBar, scrollbar_style: kScrollbarStyle_Halvek, scroller_gap_left: 9",
         {73, 15}},
        {"scroller_attributes: kScroller_SizeBox", {16, 16}},
    };
    for (const auto& [attributes, size] : cases) {
        OpenLayout(("CDialog() { CScroller(view_id: 'scroller', " + attributes + "); }").c_str());
        EXPECT_EQ(Find("scroller").GetBounds().Size(), size) << attributes;
    }
}

TEST_F(CScrollerTest, LeavesGapsAndTheCornerFreeOfBars) {
    // The gaps shorten the bars, not the pane: the horizontal bar runs from 50 to 200 and the
    // vertical one ends at 80, which is 100 less 20.
    CScroller& both = OpenScroller(", scroller_size_box: false, scroller_gap_left: 50, scroller_gap_bottom: 20");
    EXPECT_EQ(pane_->GetFrame(), CDoubleRect(0, 0, 200, 100));
    EXPECT_EQ(ViewOf(both.GetHorizontalBar()).GetFrame(), CDoubleRect(50, 100, 200, 116));
    EXPECT_EQ(ViewOf(both.GetVerticalBar()).GetFrame(), CDoubleRect(200, 0, 216, 80));
    EXPECT_EQ(both.GetLayoutRect(kInterior_ScrollerGapLeft), CDoubleRect(0, 100, 50, 116));
    EXPECT_EQ(both.GetLayoutRect(kInterior_ScrollerGapBottom), CDoubleRect(200, 80, 216, 100));
    EXPECT_EQ(both.GetSizeBox()->GetFrame(), CDoubleRect(200, 100, 216, 116));

    // With one bar there is no corner to keep, so the bar takes the full height of 116.
    CScroller& one = OpenScroller(", scroller_attributes: kScroller_YBar");
    EXPECT_EQ(ViewOf(one.GetVerticalBar()).GetFrame(), CDoubleRect(200, 0, 216, 116));
    EXPECT_EQ(one.GetSizeBox(), nullptr);
}

TEST_F(CScrollerTest, KeysScrollThePaneAndTheBarsFollow) {
    CScroller& scroller = OpenScroller();
    // The click gives the pane the keyboard. The capture works out the point before the script
    // starts.
    Play([&, at = CenterOf(*pane_)] { input_.Click(at); });
    // The steps build on each other. A page is 84, the pane's 100 less 16, so paging up from 300
    // gives 216.
    const std::pair<WORD, CDoublePoint> steps[] = {
        {VK_NEXT, {0, 84}}, {VK_END, {300, 300}}, {VK_PRIOR, {300, 216}}, {VK_HOME, {0, 0}}};
    for (const auto& step : steps) {
        Play([&] { input_.Key(step.first); });
        EXPECT_EQ(pane_->GetScrollPosition(), step.second);
        EXPECT_EQ(CDoublePoint(scroller.GetHorizontalBar()->GetValue(), scroller.GetVerticalBar()->GetValue()),
                  step.second);
    }
}

TEST_F(CScrollerTest, BarsOfEitherKindScrollThePaneToWholeUnits) {
    for (const char* style : {"", ", scrollbar_style: kScrollbarStyle_Outline"}) {
        CScroller& scroller = OpenScroller(style);
        // The half unit shows the rounding: 12.5 puts the pane at 13.
        scroller.GetHorizontalBar()->ChangeValue(12.5);
        // The vertical bar covers x 200 to 216 and y 0 to 100, so (208, 94) hits its lower arrow,
        // which scrolls by 16.
        Play([&, downArrow = PixelOf(scroller, {208, 94})] { input_.Click(downArrow); });
        EXPECT_EQ(pane_->GetScrollPosition(), CDoublePoint(13, 16)) << style;
    }
}

TEST_F(CScrollerTest, AutoHideGivesTheRoomOfAnIdleBarToThePaneAndTakesItBack) {
    CScroller& scroller = OpenScroller(", scroller_autohide_scrollbars: true");
    const CView& horizontal = ViewOf(scroller.GetHorizontalBar());
    const CView& vertical = ViewOf(scroller.GetVerticalBar());

    // 150 fits the width of 200 but 400 exceeds the height, so only the horizontal bar goes and
    // its 16 units fall to the pane.
    pane_->SetContentRect({0, 0, 150, 400});
    EXPECT_FALSE(horizontal.IsVisible());
    EXPECT_EQ(pane_->GetFrame(), CDoubleRect(0, 0, 200, 116));
    EXPECT_EQ(vertical.GetHeight(), 116);

    // Too wide only for as long as the vertical bar is there.
    pane_->SetContentRect({0, 0, 210, 50});
    EXPECT_EQ(pane_->GetFrame(), CDoubleRect(0, 0, 216, 116));
    EXPECT_FALSE(horizontal.IsVisible() || vertical.IsVisible() || scroller.GetSizeBox()->IsVisible());

    pane_->SetContentRect({0, 0, 500, 400});
    EXPECT_TRUE(horizontal.IsVisible() && vertical.IsVisible() && scroller.GetSizeBox()->IsVisible());
    EXPECT_EQ(pane_->GetFrame(), CDoubleRect(0, 0, 200, 100));
    EXPECT_EQ(vertical.GetHeight(), 100);
    EXPECT_EQ(scroller.GetHorizontalBar()->GetMaximum(), 300);
}

}  // namespace
}  // namespace Welkin

#include "welkin/controls/sizebars/CSizeBar.h"

#include "tests/welkin/controls/DrawnControlFixture.h"

namespace Welkin {
namespace {

class CSizeBarTest : public Testing::DrawnControlFixture {
protected:
    // Both neighbours start 150 wide.
    CSizeBar& OpenBar(const std::string& attributes) {
        OpenRow(R"(CPane(placement: place_row, spacing: 0, child_vertical: align_fill) {
            CPane(view_id: 'left', width: 150, height: 60);
            CVerticalSizeBar(view_id: 'bar', left_id: 'left', right_id: 'right', )" +
                attributes + R"();
            CPane(view_id: 'right', width: 150, height: 60); })");
        return Find<CSizeBar>("bar");
    }

    // Drags until the left neighbour would be `width` wide. Answers its widths before and after the release.
    std::pair<double, double> DragTo(double width) {
        const CPane& bar = Find("bar");
        const CPane& left = Find("left");
        const POINT from = CenterOf(bar);
        const POINT to = PixelOf(bar, bar.GetBounds().Center() + CDoublePoint(width - left.GetWidth(), 0));
        double whileHeld = 0;
        CView::ResetClickHistory();
        Play([&] {
            input_.MoveTo(from);
            input_.Press();
            input_.MoveTo(to);
            input_.Ask([&] {
                EXPECT_TRUE(window_->IsResizing());
                whileHeld = left.GetWidth();
            });
            input_.Release();
        });
        EXPECT_FALSE(window_->IsResizing());
        EXPECT_EQ(bar.GetFrame().left, left.GetFrame().right);
        EXPECT_EQ(bar.GetFrame().right, Find("right").GetFrame().left);
        EXPECT_EQ(left.IsVisible(), left.GetWidth() > 0);
        return {whileHeld, left.GetWidth()};
    }

    static std::pair<double, double> Widths(double whileHeld, double released) { return {whileHeld, released}; }
};

TEST_F(CSizeBarTest, ASoftMinimumPullsTheBarOrCollapsesTheNeighbour) {
    SetScale(2.0);
    EXPECT_EQ(OpenBar("limit_kind: kSizeBar_LimitSoft, left_min: 100, right_min: 100").GetWidth(), 7);
    EXPECT_EQ(DragTo(93), Widths(100, 100));
    EXPECT_EQ(DragTo(60), Widths(60, 100));
    EXPECT_EQ(DragTo(8), Widths(0, 0));
    EXPECT_EQ(DragTo(40), Widths(40, 0));
    EXPECT_EQ(DragTo(240), Widths(240, 200));
    EXPECT_EQ(DragTo(340), Widths(300, 300));
}

TEST_F(CSizeBarTest, AHardMinimumStopsTheBar) {
    OpenBar("limit_kind: kSizeBar_LimitHard, left_min: 100, right_min: 50");
    EXPECT_EQ(DragTo(60), Widths(100, 100));
    EXPECT_EQ(DragTo(290), Widths(250, 250));
}

TEST_F(CSizeBarTest, AMinimumTakesNoMoreThanTheOtherNeighbourHas) {
    OpenBar("left_min: 305");
    EXPECT_EQ(DragTo(200), Widths(200, 300));
    EXPECT_EQ(DragTo(297), Widths(300, 300));
}

TEST_F(CSizeBarTest, ADoubleClickCollapsesAndRestores) {
    CSizeBar& bar = OpenBar("snap_direction: kVerticalSizeBar_SnapLeft, animated: true");
    const auto doubleClick = [&] {
        CView::ResetClickHistory();
        Play([&, pixel = CenterOf(bar)] { input_.DoubleClick(pixel); });
        return Find("left").GetWidth();
    };
    EXPECT_EQ(doubleClick(), 0);
    EXPECT_EQ(doubleClick(), 150);

    DragTo(120);
    DragTo(-10);
    EXPECT_TRUE(bar.IsSnapped());
    EXPECT_EQ(doubleClick(), 120);
    EXPECT_TRUE(Find("left").IsVisible());
}

TEST_F(CSizeBarTest, AHorizontalBarIsPositionedByItsTop) {
    OpenRow(R"(CPane(placement: place_column, spacing: 0, child_horizontal: align_fill) {
        CPane(view_id: 'top', width: 80, height: 50);
        CHorizontalSizeBar(view_id: 'bar', top_id: 'top', bottom_id: 'bottom', snap_direction: kHorizontalSizeBar_SnapDown);
        CPane(view_id: 'bottom', width: 80, height: 50); })");
    auto& bar = Find<CSizeBar>("bar");
    EXPECT_EQ(bar.GetPosition(), 50);
    bar.SetPosition(30);
    EXPECT_EQ(Find("top").GetHeight(), 30);
    EXPECT_EQ(Find("bottom").GetFrame(), CDoubleRect(0, 37, 80, 107));
    bar.ToggleSnap();
    EXPECT_EQ(bar.GetPosition(), 100);
    EXPECT_FALSE(Find("bottom").IsVisible());
}

}  // namespace
}  // namespace Welkin

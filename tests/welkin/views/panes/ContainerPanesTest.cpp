/*
 * Checks the geometry of panes that hold other panes: frame insets, grid cells and scrolling when
 * one scroll pane lies inside another. Layout results are compared as rectangles of left, top,
 * right and bottom, the frame line is found in a screenshot, and scrolling is driven by wheel
 * input.
 */
#include <gmock/gmock.h>

#include "tests/support/ImagePixels.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"
#include "welkin/views/panes/CCasePane.h"
#include "welkin/views/panes/CScrollPane.h"
#include "welkin/views/panes/PaneBuilders.h"

namespace Welkin {
namespace {

class ContainerPanesTest : public Testing::WindowFixture {
protected:
    ContainerPanesTest() { RegisterPaneBuilders(); }
};

TEST_F(ContainerPanesTest, AFrameLineLiesInTheMiddleOfItsInsetAndTheChildrenInside) {
    OpenLayout(R"(CDialog() {
        CFramePane(view_id: 'frame', frame_style: kFrameEtched, frame_size: 6, frame_size_top: 1) {
            CPane(view_id: 'child', width: 200, height: 30);
            CPane(view_id: 'strip', frame_interior: kInterior_FrameInsertRight);
        }
    })");
    const CPane& frame = Find("frame");
    // 6 + 200 + 6 across. The top inset of 1 comes out as 2, which is as thick as the etched line.
    EXPECT_EQ(frame.GetWidth(), 212);
    EXPECT_EQ(Find("child").GetFrame(), CDoubleRect(6, 2, 206, 32));
    EXPECT_EQ(Find("strip").GetFrame(), CDoubleRect(206, 0, 212, frame.GetHeight()));

    const auto picture = Testing::Screenshot::OfDrawingIn(window_->GetHWND());
    const CIntPoint corner(frame.GetPortOrigin());
    std::vector<int> line;
    for (int x = 0; x < 10; ++x) {
        // A pixel inside the child serves as background. The line is two pixels thick, so the
        // inset of 6 leaves two free on either side of it.
        if (picture.At(corner.x + x, corner.y + 15) != picture.At(corner.x + 50, corner.y + 15)) {
            line.push_back(x);
        }
    }
    EXPECT_THAT(line, testing::ElementsAre(2, 3));
}

TEST_F(ContainerPanesTest, AGridMeasuresItsCellsAndNumbersThemRowByRow) {
    OpenLayout(R"(CDialog() {
        CGridPane(view_id: 'grid', cell_count: 3, cell_size_x: 20, cell_size_y: 10, cell_spacing: 4, frame_size: 2) {
            CCasePane(view_id: 'case', frame_interior: 5, title: '$$$/Test/Page=First page');
        }
    })");
    // Three cells with two gaps and two frames: 60 + 8 + 4 is 72 across, 30 + 8 + 4 is 42 down.
    EXPECT_EQ(Find("grid").GetBounds().Size(), CDoublePoint(72, 42));
    // Counting from 0, cell 5 is row 1, column 2: 2 + 2 * 24 is 50 and 2 + 14 is 16.
    EXPECT_EQ(Find("case").GetFrame(), CDoubleRect(50, 16, 70, 26));
    EXPECT_EQ(Find<CCasePane>("case").GetTitle(), "First page");
}

TEST_F(ContainerPanesTest, TheWheelPassesAPaneWithNothingToScrollAndTouchpadsScrollAgainstTheirDelta) {
    auto& outer = MakePane<CScrollPane>(
        OpenWindow(), ViewSetup{.frame = {0, 0, 200, 100}, .binding = kBind_Scrollable, .imageSize = {{900, 900}}});
    // The inner pane has no image size and so nothing to scroll. It covers the pointer position,
    // and the wheel has to reach the outer pane through it.
    MakePane<CScrollPane>(outer, ViewSetup{.frame = {0, 0, 800, 800}, .binding = kBind_Scrollable});
    const POINT at = CenterOf(outer);
    Play([&] {
        input_.Wheel(at, -1);
        input_.KeyDown(VK_SHIFT);
        input_.KeyDown(VK_CONTROL);
        input_.Wheel(at, -1);
    });
    // Shift turns the wheel sideways and Control makes the step larger, 184 instead of 48.
    EXPECT_EQ(outer.GetScrollPosition(), CDoublePoint(184, 48));

    EXPECT_TRUE(outer.DispatchScrollDelta({}, {3, 0}));
    // A delta of +3 takes 48 off the position, 16 for each unit.
    EXPECT_EQ(outer.GetScrollPosition(), CDoublePoint(136, 48));
}

}  // namespace
}  // namespace Welkin

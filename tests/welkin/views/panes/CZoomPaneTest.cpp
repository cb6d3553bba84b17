/*
 * Tests zooming of a scrollable pane, by direct calls first and then by wheel, click and drag.
 * OpenPane builds a layout whose numbers recur throughout: a view of 420 by 320 with a cushion of
 * 10 on each side leaves 400 by 300 for content of 800 by 600, so a fit gives a zoom of 0.5. Input
 * tests convert positions with Pixel and verify the result with ExpectCenter, which maps the
 * middle of the view back to content coordinates. WheelProcess holds a switch that lets the plain
 * wheel zoom.
 */
#include "welkin/views/panes/CZoomPane.h"

#include <gmock/gmock.h>

#include "tests/support/ImagePixels.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"
#include "welkin/views/panes/PaneBuilders.h"
#include "welkin/views/panes/SpaceKeyGuard.h"

namespace Welkin {
namespace {

using Testing::Screenshot;

struct WheelProcess : Testing::ThemedProcess {
    [[nodiscard]] bool GetHostZScW() const override { return wheelZooms; }
    bool wheelZooms = false;
};

class CZoomPaneTest : public Testing::WindowFixtureOf<WheelProcess> {
protected:
    // The layouts name their panes as text, so the builders have to be registered before OpenPane
    // is called.
    CZoomPaneTest() { RegisterPaneBuilders(); }

    // Content of 800 by 600 in bounds of 420 by 320.
    CZoomPane& OpenPane(const std::string& attributes = "", const std::string& binding = "kBind_Scrollable") {
        OpenLayout(("CDialog() { CZoomPane(view_id: 'pane', width: 420, height: 320, view_bounds_width: 800, "
                    "view_bounds_height: 600, fit_in_view_cushion: 10, view_draw_parts: true, view_binding: " +
                    binding + attributes + "); }")
                       .c_str());
        return Find<CZoomPane>("pane");
    }

    // Of a point counted from the corner of the bounds, wherever they have scrolled to.
    POINT Pixel(CZoomPane& pane, double x, double y) {
        // The bounds move with every scroll and zoom, so the position is worked out at the moment
        // the script needs it.
        return input_.Ask([&] { return PixelOf(pane, pane.GetBounds().TopLeft() + CDoublePoint(x, y)); });
    }

    static void ExpectCenter(const CZoomPane& pane, CDoublePoint content) {
        // A check of the center covers both scale and scroll position, since an error in either
        // shifts it.
        const CDoublePoint center = pane.ImagePointToContent(pane.GetBounds().Center());
        EXPECT_NEAR(center.x, content.x, 1e-6);
        EXPECT_NEAR(center.y, content.y, 1e-6);
    }
};

TEST_F(CZoomPaneTest, FitModeFollowsTheBoundsAndTakesTheZoomAlong) {
    CZoomPane& pane = OpenPane(", fit_in_view: true");
    EXPECT_EQ(pane.GetZoom(), 0.5);
    EXPECT_EQ(pane.GetContentRect().Size(), CDoublePoint(400, 300));

    pane.SetSize(220, 320);
    // The tighter axis decides: (220 - 20) / 800 is 0.25 across, while the height would still
    // allow 0.5.
    EXPECT_EQ(pane.GetZoom(), 0.25);

    // An explicit scale ends fit mode, so the return to the old size leaves the zoom at 2 instead
    // of 0.5.
    pane.SetScale({2, 2});
    pane.SetSize(420, 320);
    EXPECT_EQ(pane.GetZoom(), 2);
}

TEST_F(CZoomPaneTest, AFitWithoutRoomOrContentKeepsTheScale) {
    CZoomPane& pane = OpenPane(", fit_in_view: true");
    // Less the cushion on both sides, a width of 20 leaves 0 and one of 12 leaves -8. Neither can
    // give a scale, and the 0.5 of the first fit stays.
    for (const double width : {20.0, 12.0}) {
        pane.SetSize(width, 320);
        pane.ApplyFitScale(FitLimit::kNone);
        EXPECT_EQ(pane.GetScaling().scale, CDoublePoint(0.5, 0.5));
    }
    pane.SetSize(420, 320);
    pane.SetScaling({.content = CDoubleRect()});
    pane.ApplyFitScale(FitLimit::kNone);
    EXPECT_EQ(pane.GetScaling().scale, CDoublePoint(0.5, 0.5));
    // Empty content maps any rectangle to an empty one.
    EXPECT_EQ(pane.ContentToImageRect({1, 1, 5, 5}).Size(), CDoublePoint());
}

TEST_F(CZoomPaneTest, AShrinkingFitNeverEnlargesButLeavesAViewOfEverythingAlone) {
    CZoomPane& pane = OpenPane();
    pane.SetScaling({.content = CDoubleRect(0, 0, 100, 100)});
    // A full fit would be 300 / 100 = 3, but the limit caps it at 1. At 2 the content takes 200 by
    // 200 and is wholly visible, so it is left alone; at 8 it takes 800 by 800 and drops to 1.
    for (const auto& [before, after] : {std::pair(0.5, 1.0), {2.0, 2.0}, {8.0, 1.0}}) {
        pane.SetZoom(before);
        pane.ApplyFitScale(FitLimit::kShrinkOnly);
        EXPECT_EQ(pane.GetZoom(), after) << before;
    }
    pane.ZoomToFitAny();
    EXPECT_EQ(pane.GetZoom(), 1);
    pane.ZoomToFitAll();
    EXPECT_DOUBLE_EQ(pane.GetZoom(), 3);
}

TEST_F(CZoomPaneTest, ZoomAndScaleOfALayoutAgree) {
    // When a layout gives both attributes, zoom wins over scale.
    for (const char* attribute : {", zoom: 2", ", scale: 2", ", scale: 3, zoom: 2"}) {
        const CZoomPane& pane = OpenPane(attribute);
        EXPECT_EQ(pane.GetZoom(), 2) << attribute;
        EXPECT_EQ(pane.GetContentRect().Size(), CDoublePoint(1600, 1200)) << attribute;
    }
}

TEST_F(CZoomPaneTest, OnlyAScrollingAxisIsScaledAndOnlyByAPositiveNumber) {
    CZoomPane& both = OpenPane();
    // The zero for the vertical axis is ignored and that axis keeps its scale of 1, hence 1600 by
    // 600.
    both.SetScaling({.scale = {2, 0}});
    EXPECT_EQ(both.GetContentRect().Size(), CDoublePoint(1600, 600));

    CZoomPane& wide = OpenPane("", "kBind_XScrollable");
    wide.SetZoom(2);
    wide.FitInView();
    EXPECT_FALSE(wide.IsFitInView());
    // The axis that does not scroll takes the height of the pane, 320, and neither the content
    // height of 600 nor the zoom affects it.
    EXPECT_EQ(wide.GetContentRect().Size(), CDoublePoint(1600, 320));
}

TEST_F(CZoomPaneTest, TheLadderNeverStepsTheWrongWay) {
    CZoomPane& pane = OpenPane(", zoom_min: '0.00001', zoom_max: 64, view_big_coordinates: true");
    // Large content lowers the smallest permitted zoom, so that the lowest rungs can be reached.
    // The limits are recalculated for it before the ladder is used.
    pane.SetScaling({.content = CDoubleRect(0, 0, 100000, 100000)});
    pane.UpdateZoomLimits();
    // Where no rung lies further on, the value comes back unchanged: 20 when zooming in and 0.0005
    // when zooming out. Moving to the nearest rung would go the wrong way.
    for (const auto& [from, to] : {std::pair(1.0, 2.0), {1.0 / 3, 0.5}, {12.0, 16.0}, {20.0, 20.0}, {0.0005, 0.001}}) {
        EXPECT_EQ(pane.NextZoomIn(from), to) << from;
    }
    for (const auto& [from, to] :
         {std::pair(16.0, 12.0), {0.3, 0.25}, {0.004, 0.001}, {20.0, 12.0}, {0.0005, 0.0005}}) {
        EXPECT_EQ(pane.NextZoomOut(from), to) << from;
    }
}

TEST_F(CZoomPaneTest, TheContentNarrowsTheLimits) {
    CZoomPane& pane = OpenPane(", zoom_min: '0.0001', zoom_max: 1000");
    pane.SetZoom(5000);
    // The content sets tighter limits than the attributes. At 40 it measures 32000 by 24000; at 1
    // / 600 its height shrinks to a single unit. A zoom of 0 is raised to that minimum.
    EXPECT_EQ(pane.GetZoom(), 40);
    pane.SetZoom(0);
    EXPECT_EQ(pane.GetZoom(), 1.0 / 600);
}

TEST_F(CZoomPaneTest, ScreenResolutionShowsThePrintedSize) {
    CZoomPane& pane = OpenPane(", resolution: 144, zoom: 2");
    EXPECT_EQ(pane.GetReferenceRect().Size(), CDoublePoint(800, 600));
    pane.UseScreenResolution(true);
    // At 144 dots per inch the printed size is half the pixel size, counted at 72. Content and
    // reference have equal sizes now, so the earlier zoom of 2 no longer applies.
    EXPECT_EQ(pane.GetContentRect().Size(), CDoublePoint(400, 300));
    EXPECT_EQ(pane.GetReferenceRect().Size(), CDoublePoint(400, 300));
    // One view unit covers two content pixels. The rectangle becomes (0, 20, 40, 800), grows by
    // one pixel on each side and is cut off at the content: (0, 19, 41, 600). The view part is
    // that result halved.
    const MappedArea area = pane.ImageRectToContent({0, 10, 20, 400});
    EXPECT_EQ(area.content, CDoubleRect(0, 19, 41, 600));
    EXPECT_EQ(area.view, CDoubleRect(0, 9.5, 20.5, 300));
    pane.ZoomActualPixels();
    EXPECT_EQ(pane.GetContentRect().Size(), CDoublePoint(800, 600));
}

TEST_F(CZoomPaneTest, TheWheelScrollsAndWithAltZoomsByTenthsAroundTheCenter) {
    CZoomPane& pane = OpenPane();
    const POINT at = CenterOf(pane);
    Play([&] { input_.Wheel(at, -1); });
    EXPECT_EQ(pane.GetScrollPosition(), CDoublePoint(0, 48));

    for (const double zoom : {1.1, 1.2}) {
        Play([&] {
            input_.KeyDown(VK_MENU);
            input_.Wheel(at, 1);
            input_.Key(VK_SHIFT);  // Alt released by itself would open the system menu.
        });
        EXPECT_DOUBLE_EQ(pane.GetZoom(), zoom);
        // The scroll of 48 from before is kept: half the view is (210, 160), and 160 + 48 is 208.
        ExpectCenter(pane, {210, 208});
    }

    // From here on the wheel zooms without Alt.
    process_->wheelZooms = true;
    pane.SetZoom(2.0 / 3);
    Play([&] {
        for (int notch = 0; notch < 11; ++notch) {
            input_.Wheel(at, -1);
        }
    });
    // A notch is a tenth of the way between two rungs. Ten notches lead from 2/3 to 1/2, and the
    // eleventh goes a tenth of the way from 1/2 towards 1/3.
    EXPECT_DOUBLE_EQ(pane.GetZoom(), 0.5 - (0.5 - 1.0 / 3) / 10);
}

TEST_F(CZoomPaneTest, AClickZoomsOneRungAtThePointer) {
    CZoomPane& pane = OpenPane();
    Play([&] {
        input_.KeyDown(VK_CONTROL);
        // Three pixels of movement still count as a click, so there is no marquee and the zoom
        // goes up one rung around the point pressed.
        input_.Drag(Pixel(pane, 300, 250), Pixel(pane, 303, 253));
    });
    EXPECT_EQ(pane.GetZoom(), 2);
    ExpectCenter(pane, {300, 250});

    Play([&] {
        input_.KeyDown(VK_MENU);
        input_.Click(Pixel(pane, 250, 180));
        input_.Key(VK_SHIFT);
    });
    EXPECT_EQ(pane.GetZoom(), 1);
    // The click lies (40, 20) from the center of the view, which at zoom 2 is (20, 10) in content:
    // (300, 250) becomes (320, 260).
    ExpectCenter(pane, {320, 260});
}

TEST_F(CZoomPaneTest, ADragShowsAMarchingMarqueeAndZoomsToIt) {
    CZoomPane& pane = OpenPane(", view_big_coordinates: true");
    const auto capture = [&] { return Screenshot::OfDrawingIn(window_->GetHWND()); };
    const Screenshot plain = capture();
    Play([&] {
        input_.KeyDown(VK_CONTROL);
        input_.MoveTo(Pixel(pane, 200, 100));
        input_.Press();
        // The end pixel counts as part of the marquee, so the area is 100 by 50 with its center at
        // (250, 125). Across, 400 / 100 gives 4; down, 300 / 50 would give 6, and the smaller one
        // holds.
        input_.MoveTo(Pixel(pane, 299, 149));
        const Screenshot marquee = input_.Ask(capture);
        EXPECT_FALSE(marquee == plain);
        // The pointer rests here, so a changed picture can only come from the marquee's own
        // animation.
        input_.WaitUntil([&] { return capture() != marquee; });
        input_.Release();
    });
    EXPECT_EQ(pane.GetZoom(), 4);
    ExpectCenter(pane, {250, 125});
    Testing::PumpPending();
    EXPECT_TRUE(capture() == plain);
}

TEST_F(CZoomPaneTest, SpacePansAndIsKeptFromButtonsWhileThePointerIsInside) {
    CZoomPane& pane = OpenPane();
    Play([&] {
        input_.MoveTo(Pixel(pane, 200, 200));
        input_.KeyDown(VK_SPACE);
        input_.Drag(Pixel(pane, 200, 200), Pixel(pane, 150, 170));
        input_.MoveTo(Pixel(pane, 100, 100));
    });
    // The content follows the pointer: 50 to the left and 30 up raise the scroll position by the
    // same amounts.
    EXPECT_EQ(pane.GetScrollPosition(), CDoublePoint(50, 30));
    EXPECT_TRUE(IsButtonSpaceKeySuspended());
    // The pane is destroyed while the pointer is still inside it, so the destructor has to lift
    // the suspension that leaving would otherwise end.
    delete &pane;
    EXPECT_FALSE(IsButtonSpaceKeySuspended());
}

}  // namespace
}  // namespace Welkin

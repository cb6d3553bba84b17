#include "deblur/dialog/loupe/LoupeGeometry.h"

#include <gtest/gtest.h>

#include "deblur/dialog/loupe/PFloatingSlider.h"
#include "deblur/dialog/loupe/PMultiPreviewWindow.h"
#include "tests/support/ImagePixels.h"

namespace Project {
namespace {

TEST(LoupeGeometry, AtTheImagesEdgeTheRectangleIsShiftedOrCut) {
    constexpr CDoubleRect kImage{10, 20, 310, 220};
    const struct {
        CDoublePoint centre, size;
        CDoubleRect clamped, intersected;
    } cases[] = {
        {{100, 100}, {60, 40}, {70, 80, 130, 120}, {70, 80, 130, 120}},
        {{15, 25}, {60, 40}, {10, 20, 70, 60}, {10, 20, 45, 45}},
        {{310, 220}, {60, 40}, {250, 180, 310, 220}, {280, 200, 310, 220}},
        {{100, 100}, {500, 40}, {10, 80, 310, 120}, {10, 80, 310, 120}},
        {{400, 100}, {60, 40}, {250, 80, 310, 120}, {}},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(FitLoupeRect(each.centre, each.size, kImage, LoupeFit::kClamp), each.clamped);
        EXPECT_EQ(FitLoupeRect(each.centre, each.size, kImage, LoupeFit::kIntersect), each.intersected);
    }
}

TEST(LoupeGeometry, ATwoUpViewTooLargeForThePreviewIsCentredOnTheDialog) {
    constexpr CDoubleRect kPane{0, 0, 1000, 800};
    constexpr CDoubleRect kDialog{0, 0, 1400, 900};
    EXPECT_EQ(CenterTwoUpWindow({600, 400}, kPane, kDialog), CDoubleRect(200, 200, 800, 600));
    EXPECT_EQ(CenterTwoUpWindow({1100, 400}, kPane, kDialog), CDoubleRect(150, 250, 1250, 650));
}

TEST(LoupeGeometry, TheBackgroundIsCapturedAlsoOnAMonitorLeftOfAndAboveThePrimary) {
    constexpr CDoubleRect kVirtualScreen{-1920, -200, 1920, 1080};
    EXPECT_EQ(ChooseCaptureRect({-1500, -100, -500, 300}, kVirtualScreen), CIntRect(-1503, -103, -497, 303));
    EXPECT_EQ(ChooseCaptureRect({920, -200, 1920, 200}, kVirtualScreen), CIntRect(914, -200, 1920, 206));
}

TEST(PFloatingSlider, GrooveAndThumbStandOnTheEdgeOfTheirOrientation) {
    const struct {
        EControlOrient orient;
        CDoubleRect frame, groove, thumb;
    } cases[] = {
        {kControlOrient_Default, {0, 0, 90, 14}, {3, 4, 87, 8}, {14, 2, 27, 14}},
        {kControlOrient_Down, {0, 0, 90, 14}, {3, 6, 87, 10}, {14, 0, 27, 12}},
        {kControlOrient_Left, {0, 0, 14, 90}, {4, 3, 8, 87}, {2, 14, 14, 27}},
        {kControlOrient_Right, {0, 0, 14, 90}, {6, 3, 10, 87}, {0, 14, 12, 27}},
    };
    for (const auto& each : cases) {
        const PFloatingSlider slider(nullptr, {.frame = each.frame}, {20, 0, 100}, each.orient);
        EXPECT_EQ(slider.GetTrackRect().GetBoundsRect(), each.groove);
        EXPECT_EQ(slider.GetThumbRect(20).GetBoundsRect(), each.thumb);
        EXPECT_EQ(slider.GetTrackRange().last, 83);
    }
    const PFloatingSlider narrow(nullptr, {.frame = {0, 0, 12, 14}}, {20, 0, 100});
    EXPECT_EQ(narrow.GetTrackRange().last, narrow.GetTrackRange().first);
}

}  // namespace
}  // namespace Project

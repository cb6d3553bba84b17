/*
 * Draws widgets through CWidgetSkin onto a test image and reads the pixels back. Expected colours
 * are literals or come from the current theme, and the painted rectangle shows whether drawing
 * keeps to its area, clip, origin and scale. The system theme behind ThemeHandle is drawn
 * directly, without the skin.
 */
#include "tests/support/ScopedGdiplus.h"
#include "tests/support/ThemedProcess.h"
#include "tests/welkin/graphics/ports/PortTest.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/graphics/skin/ThemeHandle.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {
namespace {

CColor ThemeColor(int number) {
    return GetDrawTools()->GetColor(number);
}

class WidgetSkin : public PortTest {
protected:
    const Testing::ScopedGdiplus gdiplus_;
    Testing::ThemedProcess process_;
    CWidgetSkin skin_{kRed, kEverywhere, image_};
};

TEST_F(WidgetSkin, AButtonTakesTheColoursOfItsState) {
    struct Case {
        WidgetState state;
        CColor fill;
        CColor outline;
    };
    // Disabled outweighs pressed, and pressed outweighs focused: the third case expects 0x636363
    // for its outline, not the focus colour.
    const Case cases[] = {{{}, 0x454545, 0x666666},
                          {{.focused = true}, 0x454545, ThemeColor(50)},
                          {{.pressed = true, .focused = true}, 0x363636, 0x636363},
                          {{.enabled = false, .pressed = true}, 0x4D4D4D, 0x5E5E5E}};
    for (const auto& [state, fill, outline] : cases) {
        skin_.DrawButton({40, 30, 100, 50}, state);
        EXPECT_EQ(PixelAt(image_, 70, 40), fill);
        EXPECT_EQ(PixelAt(image_, 70, 30), outline);
        EXPECT_EQ(PixelAt(image_, 99, 40), outline);
        EXPECT_EQ(TakePainted(), CIntRect(40, 30, 100, 50));
    }
}

TEST_F(WidgetSkin, OnlyThePartInsideTheClipReachesThePortAtAnyOriginAndScale) {
    SetScale(1.5);
    image_.SetOrigin({100, 200});
    const CDoubleRect button(110, 210, 170, 230);
    CWidgetSkin(kRed, {0, 0, 50, 50}, image_).DrawButton(button, {});
    EXPECT_TRUE(TakePainted().IsEmpty());
    CWidgetSkin(kRed, {140, 220, 500, 500}, image_).DrawButton(button, {});
    // In pixels the button runs from (110 - 100) * 1.5 = 15 to 105 across and from 15 to 45 down,
    // and the clip starts at (60, 30). The pixel there has the fill, so a cut makes no new
    // outline.
    EXPECT_EQ(PixelAt(image_, 60, 30), 0x454545U);
    EXPECT_EQ(PixelAt(image_, 104, 35), 0x666666U);
    EXPECT_EQ(TakePainted(), CIntRect(60, 30, 105, 45));
    EXPECT_NEAR(image_.GetOrigin().x, 100, 1e-4);
}

TEST_F(WidgetSkin, ACheckBoxIsCentredInATallRectangleAndMarkedOnlyWhenChecked) {
    // A height of 20 puts the box 4 below the top edge. One of 12 leaves no room to centre it, and
    // the box starts 2 below, the same distance it keeps on the left.
    for (const auto& [height, boxTop] : {std::pair(20.0, 14), {12.0, 12}}) {
        ClearImage(image_, kRed);
        skin_.DrawCheckBox({10, 10, 60, 10 + height}, CheckState::kMixed, {.focused = true});
        EXPECT_EQ(PaintedBounds(image_, kRed).TopLeft(), CIntPoint(12, boxTop));
        EXPECT_EQ(PixelAt(image_, 18, boxTop), ThemeColor(42));
        EXPECT_EQ(PixelAt(image_, 17, boxTop + 7), ThemeColor(32));
    }
    skin_.DrawCheckBox({10, 10, 60, 26}, CheckState::kChecked, {});
    EXPECT_EQ(PixelAt(image_, 18, 14), ThemeColor(38));
    EXPECT_EQ(PixelAt(image_, 19, 18), ThemeColor(41));
}

TEST_F(WidgetSkin, AThumbPointsItsWayAndLeavesWhatLiesBeneathAroundIt) {
    const std::pair<ThumbDirection, CIntPoint> cutCorners[] = {
        {ThumbDirection::kUp, {47, 33}}, {ThumbDirection::kDown, {47, 47}}, {ThumbDirection::kLeft, {33, 47}}};
    image_.SetOrigin({-10, -10});
    for (const auto& [direction, cut] : cutCorners) {
        ClearImage(image_, kGreen);
        skin_.DrawSliderThumb({20, 20, 40, 40}, direction);
        // With the origin at -10 the thumb covers pixels 30 to 50, centred on 40. The cut corner
        // shows the background, and 80 - 47 = 33 mirrors it to the opposite corner, which is
        // filled.
        EXPECT_EQ(PixelAt(image_, cut.x, cut.y), kGreen);
        EXPECT_EQ(PixelAt(image_, 80 - cut.x, 80 - cut.y), ThemeColor(53));
    }
    skin_.DrawSliderThumb({20, 20, 40, 40}, ThumbDirection::kLeft);
    EXPECT_EQ(PixelAt(image_, 49, 40), ThemeColor(56)) << "the flat end has its outline";
}

TEST_F(WidgetSkin, TheDialsKnobIsGivenInThePortsCoordinates) {
    CDoublePoint knob(40, 30);
    skin_.DrawAngleDial({20, 20, 60, 60}, knob);
    // The point is changed in place. It comes back counted from one unit inside the dial's corner
    // at (20, 20): 40 - 21 = 19 and 30 - 21 = 9.
    EXPECT_EQ(knob, CDoublePoint(19, 9));
    EXPECT_EQ(PixelAt(image_, 39, 29), ThemeColor(60));
    EXPECT_EQ(PixelAt(image_, 40, 40), kRed);
}

TEST_F(WidgetSkin, NestedWidgetsReachThePortAtTheOutermostEnd) {
    skin_.Begin({10, 10, 110, 80});
    skin_.DrawButton({20, 20, 50, 40}, {});
    skin_.DrawButton({60, 50, 90, 70}, {.pressed = true});
    EXPECT_TRUE(TakePainted().IsEmpty());
    skin_.End();
    EXPECT_EQ(PixelAt(image_, 35, 30), 0x454545U);
    EXPECT_EQ(PixelAt(image_, 75, 60), 0x363636U);
}

using SystemTheme = PortTest;

TEST_F(SystemTheme, DrawsOnlyWhileItIsOpen) {
    constexpr int kSizeGrip = 10;
    const RECT area{10, 10, 30, 30};
    EXPECT_FALSE(ThemeHandle(nullptr, L"NoSuchClass").IsOpen());
    ThemeHandle theme(nullptr, L"SCROLLBAR");
    const ThemeHandle copy = theme;
    theme.Release();
    theme.DrawBackground(image_.GetHDC(), kSizeGrip, 1, area);
    EXPECT_TRUE(TakePainted().IsEmpty());
    copy.DrawBackground(image_.GetHDC(), kSizeGrip, 1, area);
    // The copy must still work after the other handle's release. Where the system has no theme to
    // open, it is closed too and must draw nothing, so the check holds either way.
    EXPECT_EQ(TakePainted().IsEmpty(), !copy.IsOpen());
}

}  // namespace
}  // namespace Welkin

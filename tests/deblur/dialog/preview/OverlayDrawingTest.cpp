/*
 * Paints dashed lines, round rectangles and a framed thumbnail into small bitmaps, then checks
 * single pixels or the bounds of what was painted. The fixture gives every test a fresh 64 by 64
 * image cleared to blue, so a pixel that is still blue was not touched. The thumbnail test makes
 * its own bitmaps and reads the result through a memory DC.
 */
#include "deblur/dialog/preview/OverlayDrawing.h"

#include <gtest/gtest.h>

#include "tests/support/ImagePixels.h"
#include "tests/support/ScopedGdiplus.h"
#include "tests/support/Screenshot.h"

namespace Testing {
namespace {

using namespace Project;

constexpr CColor kBlue = 0x0000FF;

class OverlayDrawingTest : public testing::Test {
protected:
    OverlayDrawingTest() { ClearImage(image_, kBlue); }

    // Declared before the image, so it is set up first and torn down last.
    ScopedGdiplus gdiplus_;
    CImage image_{64, 64};
};

TEST_F(OverlayDrawingTest, ASecondColourFillsTheGapsBetweenDashes) {
    DrawDashedLine(image_.GetHDC(), {0, 10}, {64, 10}, {Rgba::Black(), Rgba::White()});
    DrawDashedLine(image_.GetHDC(), {0, 20}, {64, 20}, {Rgba::Black()});
    for (int dash = 0; dash < 16; ++dash) {
        // A dash is 4 pixels long and is sampled near its middle: dash 1 covers 4 to 7 and is read
        // at 6.
        const int x = 4 * dash + 2;
        EXPECT_EQ(PixelAt(image_, x, 10), dash % 2 == 0 ? kBlackColor : kWhiteColor) << x;
        EXPECT_EQ(PixelAt(image_, x, 20), dash % 2 == 0 ? kBlackColor : kBlue) << x;
    }
}

TEST_F(OverlayDrawingTest, ARoundRectIsTranslucentAndSparesItsCorners) {
    DrawRoundRect(image_.GetHDC(), {10, 10, 50, 40}, {8, 8}, Filled(Rgba::Black(180)));
    // Black at 180 leaves 75 of the blue 255. Red and green are zero, so the whole pixel value is
    // that one channel.
    EXPECT_NEAR(PixelAt(image_, 30, 25), 255 - 180, 2);
    EXPECT_EQ(PixelAt(image_, 10, 10), kBlue);
    EXPECT_EQ(PixelAt(image_, 49, 39), kBlue);
    EXPECT_TRUE(CIntRect(9, 9, 51, 41).Contains(PaintedBounds(image_, kBlue)));
}

TEST_F(OverlayDrawingTest, ARoundRectNarrowerThanItsRadiusKeepsToItsWidth) {
    // The shape is 6 pixels wide, less than its corner size of 10, so full corners would not fit
    // between its sides.
    DrawRoundRect(image_.GetHDC(), {10, 10, 16, 50}, {10, 10}, Filled(Rgba::White()));
    EXPECT_EQ(PixelAt(image_, 11, 30), kWhiteColor);
    EXPECT_LE(PaintedBounds(image_, kBlue).right, 16);
}

TEST_F(OverlayDrawingTest, AThumbnailIsScaledIntoAWhiteFrame) {
    constexpr int kSourceSide = 8;
    const std::vector<uint32_t> blue(kSourceSide * kSourceSide, kBlue);
    const UniqueBitmap source(::CreateBitmap(kSourceSide, kSourceSide, 1, 32, blue.data()));
    const UniqueBitmap framed = MakeFramedThumbnail(41, 30, source.Get(), kSourceSide);

    const UniqueDC dc(::CreateCompatibleDC(nullptr));
    const ScopedSelection selection(dc.Get(), framed.Get());
    const Screenshot picture(dc.Get(), {0, 0, 41, 41});
    // A picture of 30 centred in 41 starts at (41 - 30) / 2 = 5 and ends before 35. Scaling may
    // blend its edge with the frame, so pixel 5 need only differ from white.
    EXPECT_EQ(picture.At(20, 20), kBlue);
    EXPECT_EQ(picture.At(4, 20), kWhiteColor);
    EXPECT_NE(picture.At(5, 20), kWhiteColor);
    EXPECT_EQ(picture.At(35, 20), kWhiteColor);
}

}  // namespace
}  // namespace Testing

/*
 * Draws lines, frames, fills, ovals, regions and borders and checks which pixels they cover, above
 * all at the edges, where fills and thin pens differ by a pixel. Several tests rely on state that
 * a drawing call leaves in the port: a paint, pen or back paint given to one call is used by a
 * later one that takes none. The order of the calls therefore matters, and so does the clearing
 * done by TakePainted or ClearImage between them.
 */
#include "tests/welkin/graphics/ports/PortTest.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {
namespace {

using PortShapes = PortTest;

TEST_F(PortShapes, AFillStopsShortOfTheEdgesThatAThinFrameTouches) {
    image_.FillRect({0, 0, 10, 10}, red_);
    EXPECT_EQ(TakePainted(), CIntRect(0, 0, 10, 10));
    // A one-pixel frame also runs through coordinate 10, so it is 11 pixels a side and covers 4 *
    // 10 = 40.
    image_.FrameRectWithPen({0, 0, 10, 10}, bluePen_);
    EXPECT_EQ(CountPixels(image_, kBlue), 40);
    EXPECT_EQ(TakePainted(), CIntRect(0, 0, 11, 11));
    // Left lies beyond right here, and such a rectangle paints nothing instead of being turned
    // round.
    image_.FillRect({10, 10, 5, 20}, red_);
    EXPECT_TRUE(TakePainted().IsEmpty());
}

TEST_F(PortShapes, AThinLineCoversBothEndsInEveryDirection) {
    const CIntPoint start(20, 20);
    for (const CIntPoint delta :
         {CIntPoint(10, 0), {-10, 0}, {0, 10}, {0, -10}, {10, 10}, {-10, 10}, {10, -5}, {-5, -10}}) {
        const CIntPoint end = start + delta;
        // GDI's own LineTo leaves out the last pixel. A longer side of 10 must give 11 pixels,
        // with both ends blue.
        image_.DrawLineWithPen(CDoublePoint(start), CDoublePoint(end), bluePen_);
        EXPECT_EQ(CountPixels(image_, kBlue), 11) << delta.x << ", " << delta.y;
        EXPECT_EQ(PixelAt(image_, start.x, start.y), kBlue);
        EXPECT_EQ(PixelAt(image_, end.x, end.y), kBlue) << delta.x << ", " << delta.y;
        ClearImage(image_);
    }
}

TEST_F(PortShapes, LinesContinueFromThePenPositionWithTheLastPen) {
    image_.MoveTo(5, 5);
    // A line without length still leaves the mark of its 4 by 2 pen, centred on the point. It must
    // not move the pen position away from (5, 5).
    image_.StrokeLine(50, 50, 50, 50, CPenState(kRed, 4, 2));
    EXPECT_EQ(TakePainted(), CIntRect(48, 49, 52, 51));
    image_.SetPen(bluePen_);
    // 11 pixels across and 5 down share the corner at (15, 5), which makes 15.
    image_.Line(10, 0);
    image_.LineTo(15, 9);
    EXPECT_EQ(CountPixels(image_, kBlue), 15);
    EXPECT_EQ(TakePainted(), CIntRect(5, 5, 16, 10));
}

TEST_F(PortShapes, WideFramesLeaveTheInteriorAlone) {
    const CPenState wide(kBlue, 3);
    const CDoubleRect rect(10, 10, 50, 50);
    const auto expectOutline = [this](const char* shape) {
        EXPECT_EQ(PixelAt(image_, 10, 30), kBlue) << shape;
        EXPECT_EQ(PixelAt(image_, 30, 10), kBlue) << shape;
        EXPECT_EQ(PixelAt(image_, 30, 30), kBlackColor) << shape;
        ClearImage(image_);
    };
    image_.FrameRectWithPen(rect, wide);
    expectOutline("rectangle");
    // From here on the shapes take no pen and use the wide one left by FrameRectWithPen.
    image_.FrameOval(rect);
    expectOutline("oval");
    image_.FrameRoundRect(rect, 8, -1);
    expectOutline("round rectangle");
    image_.FrameRegion(CRegion(rect));
    expectOutline("region");
}

TEST_F(PortShapes, EveryFamilyFollowsOriginAndScale) {
    SetScale(2);
    image_.SetOrigin({100, -10});
    // Left is (105 - 100) * 2 = 10 and right (125 - 100) * 2 = 50; top and bottom come out the
    // same.
    const CDoubleRect rect(105, -5, 125, 15);
    image_.FillRect(rect, red_);
    EXPECT_EQ(TakePainted(), CIntRect(10, 10, 50, 50));
    image_.PaintRegion(CRegion(rect));
    EXPECT_EQ(TakePainted(), CIntRect(10, 10, 50, 50));
    // This paint stays behind as the back paint, which EraseRect uses at the end of the test.
    image_.EraseOvalWithPaint(rect, green_);
    EXPECT_EQ(PixelAt(image_, 30, 30), kGreen);
    EXPECT_EQ(PixelAt(image_, 11, 11), kBlackColor);
    EXPECT_EQ(TakePainted(), CIntRect(9, 9, 50, 50));
    image_.FillAndFrameRoundRect(rect, red_, bluePen_, 10, 10);
    EXPECT_EQ(PixelAt(image_, 30, 30), kRed);
    EXPECT_EQ(PixelAt(image_, 10, 30), kBlue);
    EXPECT_EQ(PixelAt(image_, 10, 10), kBlackColor);
    EXPECT_EQ(TakePainted(), CIntRect(10, 10, 50, 50));
    image_.EraseRect(rect);
    // 20 units at scale 2 are 40 pixels, and 40 * 40 = 1600.
    EXPECT_EQ(CountPixels(image_, kGreen), 1600);
}

TEST_F(PortShapes, InvertingTwiceRestoresTheImage) {
    image_.SetOrigin({2, 2});
    image_.FillRect({2, 2, 12, 12}, red_);
    // In pixels the fill covers 0 to 10 and the inversion 5 to 20, so (5, 5) was red and (19, 19)
    // black.
    image_.InvertRect({7, 7, 22, 22});
    EXPECT_EQ(PixelAt(image_, 5, 5), 0x00FFFFU);
    EXPECT_EQ(PixelAt(image_, 19, 19), kWhiteColor);
    image_.InvertRegion(CRegion(7, 7, 22, 22));
    EXPECT_EQ(CountPixels(image_, kRed), 100);
    EXPECT_EQ(TakePainted(), CIntRect(0, 0, 10, 10));
}

TEST_F(PortShapes, BorderCornersGoToTheChosenSidesAndPiecesWithoutAPaintAreLeft) {
    const CDoubleRect rect(0, 0, 10, 10);
    const CDoubleRect insets(1, 2, 3, 4);
    const BorderSidePaints bevel{.left = &red_, .top = &red_, .right = &green_, .bottom = &green_};
    for (const auto& [corners, color] :
         {std::pair(BorderCorners::kTopLeftWins, kRed), {BorderCorners::kBottomRightWins, kGreen}}) {
        image_.FillBorderSides(rect, insets, bevel, corners);
        // Top right and bottom left are the two corners where a red side meets a green one, so
        // they alone show who wins.
        EXPECT_EQ(PixelAt(image_, 9, 0), color);
        EXPECT_EQ(PixelAt(image_, 0, 9), color);
        // The insets leave an interior of 10 - 1 - 3 = 6 by 10 - 2 - 4 = 4.
        EXPECT_EQ(CountPixels(image_, kRed) + CountPixels(image_, kGreen), 100 - 6 * 4);
        ClearImage(image_);
    }
    image_.FillBorderPieces(rect, insets, {.right = &red_, .bottomRight = &green_});
    EXPECT_EQ(CountPixels(image_, kGreen), 3 * 4);
    EXPECT_EQ(TakePainted(), CIntRect(7, 2, 10, 10));
}

TEST_F(PortShapes, ExactBandsAreEquallyWideAtAFractionalScale) {
    SetScale(1.5);
    // A band of one unit is 1.5 pixels wide. The whole ring gives the left side two pixels, while
    // exact bands get one pixel on all sides.
    image_.FillBorder({0, 0, 10, 10}, {1, 1, 1, 1}, red_, BorderFill::kWholeRing);
    EXPECT_EQ(PixelAt(image_, 1, 7), kRed);
    EXPECT_EQ(PixelAt(image_, 2, 7), kBlackColor);
    image_.FillBorder({0, 0, 10, 10}, {1, 1, 1, 1}, green_, BorderFill::kExactBands);
    EXPECT_EQ(CountPixels(image_, kGreen), 15 * 15 - 13 * 13);
    // The image was not cleared, so this pixel was red; the exact fill covers the rest of the ring
    // with the face colour.
    EXPECT_EQ(PixelAt(image_, 1, 7), GetDrawTools()->GetFaceColor());
    EXPECT_EQ(PixelAt(image_, 2, 7), kBlackColor);
}

}  // namespace
}  // namespace Welkin

/*
 * Draws pixmaps, masks, bitmaps and icons, copies and scrolls, and reads the pixels of the
 * fixture's image back. The drawing calls take port units, while the expected rectangles are in
 * pixels, so the figures check origin and scale along with the picture. TakePainted clears the
 * image, which lets several drawings share one test without adding to each other's bounds.
 */
#include <vector>

#include "tests/welkin/graphics/ports/PortTest.h"
#include "welkin/graphics/ports/IconHandle.h"
#include "welkin/graphics/theme/BitmapHandle.h"
#include "welkin/graphics/theme/CPixmapPair.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/SampleOperations.h"

namespace Welkin {
namespace {

using PortPictures = PortTest;

// The length of the vector sets the number of planes, and each byte fills one of them in order.
std::shared_ptr<CMemoryPixmap> MakeSquare(int size, const std::vector<uint8_t>& planes) {
    auto pixmap = std::make_shared<CMemoryPixmap>(8, size, size, static_cast<int>(planes.size()));
    FillPixmapPlanesPerPlane(*pixmap, planes.data());
    return pixmap;
}

TEST_F(PortPictures, APixmapIsBlendedByItsNumberOfPlanes) {
    // The last of two or four planes is the opacity: red at 0x80 over blue gives 0x80007F. Five
    // planes are not drawn at all, so the blue ground stays.
    const std::pair<std::vector<uint8_t>, CColor> cases[] = {{{0x40}, 0x404040},
                                                             {{0xFF, 0x80}, 0x8080FF},
                                                             {{0x10, 0x20, 0x30}, 0x102030},
                                                             {{0xFF, 0, 0, 0x80}, 0x80007F},
                                                             {{1, 2, 3, 4, 5}, kBlue}};
    image_.SetOrigin({10, 10});
    for (const auto& [planes, expected] : cases) {
        ClearImage(image_, kBlue);
        image_.DrawPixmap(*MakeSquare(4, planes), {0, 0, 4, 4}, {12, 12, 20, 18});
        EXPECT_EQ(PixelAt(image_, 5, 5), expected) << planes.size();
        EXPECT_EQ(PaintedBounds(image_, kBlue), expected == kBlue ? CIntRect() : CIntRect(2, 2, 10, 8));
    }
}

TEST_F(PortPictures, APairShowsItsDoubleImageAboveScaleOneOrForWantOfAnother) {
    const auto doubled = MakeSquare(16, {0, 0xFF, 0});
    const CPixmapPair pair(MakeSquare(8, {0xFF, 0, 0}), doubled);
    // The fractions say which part of the image lies on the point: 20 - 0.5 * 8 = 16 and 20 - 1 *
    // 8 = 12.
    image_.DrawPixmapPairAt(pair, {20, 20}, 0.5, 1);
    EXPECT_EQ(CountPixels(image_, kRed), 64);
    EXPECT_EQ(TakePainted(), CIntRect(16, 12, 24, 20));
    // The 16-pixel image still takes up only 8 units, and the empty pair adds nothing to the
    // bounds.
    image_.DrawPixmapPairAt({nullptr, doubled}, {}, 0, 0);
    image_.DrawPixmapPair({}, {0, 0, 50, 50});
    EXPECT_EQ(TakePainted(), CIntRect(0, 0, 8, 8));
    SetScale(1.25);
    // 8 units at 1.25 are 10 pixels a side, hence 100.
    image_.DrawPixmapPairAt(pair, {}, 0, 0);
    EXPECT_EQ(CountPixels(image_, kGreen), 100);
}

TEST_F(PortPictures, AMaskPaintsWhereTheImageIsOpaqueOrInvertedWhereItIsNot) {
    const auto shape = MakeSquare(8, {0x55, 0});
    // Plane 1 becomes opaque in 3 of the 8 columns, so 3 * 8 = 24 pixels take the paint.
    FillPixmapRect8(*shape, {0, 0, 3, 8}, 0xFF, 1, 1);
    const CPixmapPair pair(shape, nullptr);
    image_.DrawPixmapPairMask(pair, {10, 20, 18, 28}, red_);
    EXPECT_EQ(CountPixels(image_, kRed), 24);
    EXPECT_EQ(TakePainted(), CIntRect(10, 20, 13, 28));
    SetScale(2);
    // Now columns 3 to 8 are painted: (10 + 3) * 2 = 26 up to (10 + 8) * 2 = 36.
    image_.DrawPixmapPairMaskAt(pair, {10, 20}, red_, MaskSense::kInverted, 0, 0);
    EXPECT_EQ(TakePainted(), CIntRect(26, 40, 36, 56));
}

TEST_F(PortPictures, BitmapsAndIconsAreDrawnWholeAtThePortsScale) {
    const CColor pixels[] = {kRed, kRed, kRed, kGreen};
    SetScale(2);
    image_.DrawBitmapAt(BitmapHandle(UniqueBitmap(::CreateBitmap(2, 2, 1, 32, pixels))), {5, 5}, 0, 0);
    EXPECT_EQ(PixelAt(image_, 13, 13), kGreen);
    EXPECT_EQ(TakePainted(), CIntRect(10, 10, 14, 14));

    // Zero bits in the first mask make the icon opaque, and set bits in the second make it white.
    // Rows of 16 bits by 8 rows need 16 bytes each.
    const std::vector<BYTE> opaque(16, 0);
    const std::vector<BYTE> white(16, 0xFF);
    const UniqueIcon monochrome(::CreateIcon(nullptr, 16, 8, 1, 1, opaque.data(), white.data()));
    image_.DrawIconAt(IconHandle(monochrome.Get()), {20, 20}, 1, 1);
    image_.DrawIconAt(IconHandle(), {}, 0, 0);
    EXPECT_EQ(TakePainted(), CIntRect(8, 24, 40, 40));
}

TEST_F(PortPictures, ACopyTakesEachRectangleInItsOwnPortsCoordinates) {
    CImage source(40, 40);
    ClearImage(source, kGreen);
    SetDCScale(source.GetHDC(), 2);
    source.SetOrigin({100, 100});
    // Half a unit at scale 2 is a column one pixel wide and 20 high, which a copy that resampled
    // could lose or widen.
    source.FillRect({105, 105, 105.5, 115}, red_);
    SetScale(2);
    image_.SetOrigin({-1, -2});
    for (const auto copy : {&CSystemPort::CopyBits, &CSystemPort::CopyBitsBuffered}) {
        (image_.*copy)(source, {105, 105, 115, 115}, {0, 0, 10, 10});
        EXPECT_EQ(CountPixels(image_, kRed), 20);
        EXPECT_EQ(PixelAt(image_, 2, 4), kRed);
        EXPECT_EQ(TakePainted(), CIntRect(2, 4, 22, 24));
    }
}

TEST_F(PortPictures, ScrollingMovesThePixelsAndReportsTheUncoveredStrip) {
    image_.SetOrigin({100, 50});
    image_.FillRect({110, 60, 112, 62}, red_);
    // The red moves from pixel 10 to 5, while the strip is reported in port units, 135 to 140.
    EXPECT_EQ(image_.ScrollRect({100, 50, 140, 80}, -5, 0), CRegion(135, 50, 140, 80));
    EXPECT_EQ(TakePainted(), CIntRect(5, 10, 7, 12));
}

}  // namespace
}  // namespace Welkin

/*
 * Checks what a port keeps between drawings: origin, clip, pattern anchor, selected objects and
 * pixmap, and the buffer images lent out by CDrawTools. Most tests change the state, save and
 * restore it or put a temporary transform over it, and then fill an area larger than the image.
 * The bounds of that fill show the clip and origin really in force, which the getters alone could
 * not prove. The inner blocks are needed, since a saved state is put back when its scope ends.
 */
#include <limits>
#include <stdexcept>

#include "tests/welkin/graphics/ports/PortTest.h"
#include "welkin/graphics/ports/CSavedPortState.h"
#include "welkin/graphics/ports/stSetTemporaryGDIMatrixTransform.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/CException.h"

namespace Welkin {
namespace {

using PortState = PortTest;

TEST_F(PortState, AFractionalOriginIsTruncatedForGdiAndDoesNotDrift) {
    SetScale(1.5);
    image_.SetOrigin({10.4, 0});
    for (int round = 0; round < 100; ++round) {
        // The exact origin places the fill: (12 - 10.4) * 1.5 = 2.4, so it starts at pixel 2. From
        // the truncated 15 it would start at 3. A shift in any round would widen the painted
        // bounds.
        image_.FillRect({12, 2, 14, 4}, red_);
        const stSetTemporaryGDIMatrixTransform pixels(image_, 1.0, {});
    }
    POINT window{};
    ::GetWindowOrgEx(image_.GetHDC(), &window);
    // 10.4 * 1.5 = 15.6, cut to 15. The brush origin of 1 is -15 modulo the 8 pixels of a pattern
    // cell.
    EXPECT_EQ(window.x, 15);
    EXPECT_EQ(image_.SaveDCState().brushOrigin.x, 1);
    EXPECT_NEAR(image_.GetOrigin().x, 10.4, 1e-4);
    EXPECT_EQ(image_.GetPixmapBounds().left, 10);
    EXPECT_EQ(TakePainted(), CIntRect(2, 3, 5, 6));
}

TEST_F(PortState, NestedSavedStatesRestoreOriginAndClipThroughAnException) {
    const CRegion clip(15.25, 12, 30, 20);
    image_.SetOriginAndClip({10, 10}, clip);
    try {
        // A null port is accepted and leaves nothing to restore.
        const CSavedPortState nothing(nullptr);
        const CSavedPortState outer(image_);
        image_.SetOriginAndClip({-5, 3}, CRegion(0, 5, 4, 9));
        {
            const CSavedPortState inner(image_);
            image_.Reset();
        }
        // Reset is undone by now, so the clip of the outer block holds again: 0 + 5 = 5 to 9
        // across and 5 - 3 = 2 to 6 down.
        image_.FillRect(kEverywhere, red_);
        EXPECT_EQ(TakePainted(), CIntRect(5, 2, 9, 6));
        throw std::runtime_error("leaving");
    } catch (const std::runtime_error&) {
        // Unwinding has destroyed the outer state before the handler runs, so this fill is already
        // limited by the first clip.
        image_.FillRect(kEverywhere, red_);
    }
    EXPECT_EQ(image_.GetOrigin(), CDoublePoint(10, 10));
    EXPECT_EQ(image_.GetClip(), clip);
    EXPECT_EQ(TakePainted(), CIntRect(5, 2, 20, 10));
}

TEST_F(PortState, AFreshOrResizedImageStillDrawsAfterSaveAndRestore) {
    const auto fillAfterRestore = [this] {
        { const CSavedPortState saved(image_); }
        ClearImage(image_);
        image_.FillRect(kEverywhere, red_);
        return TakePainted();
    };
    EXPECT_EQ(fillAfterRestore(), CIntRect(0, 0, 120, 90));
    image_.SetOrigin({7, 7});
    // The image is now 200 by 100; a clip kept from the old 120 by 90 would cut the fill short.
    image_.ResizePixmap({30, 40, 230, 140});
    EXPECT_EQ(fillAfterRestore(), CIntRect(0, 0, 200, 100));
}

TEST_F(PortState, TheClipKeepsItsPixelsWhenSavedUnderATemporaryScale) {
    image_.SetOriginAndClip({100, 100}, CRegion(100, 100, 140, 120));
    const stSetTemporaryGDIMatrix doubled(image_.GetHDC(), 2.0);
    // The same pixels, 0 to 40 by 0 to 20, are half as many units at scale 2, and the origin of
    // 100 reads as 50.
    EXPECT_EQ(image_.GetClip(), CRegion(50, 50, 70, 60));
    { const CSavedPortState saved(image_); }
    image_.FillRect(kEverywhere, red_);
    EXPECT_EQ(TakePainted(), CIntRect(0, 0, 40, 20));
}

TEST_F(PortState, AnUnclippedDeviceContextAnswersItsBounds) {
    image_.SetOriginAndClip({5, 6}, CRegion(10, 10, 20, 20));
    ::SelectClipRgn(image_.GetHDC(), nullptr);
    // Without a clip region in the device context the answer is the whole 120 by 90 image, moved
    // by the origin.
    EXPECT_EQ(image_.GetClip(), CRegion(5, 6, 125, 96));
}

TEST_F(PortState, PatternsStayAnchoredWhereverTheOriginIs) {
    // Only the first pixel of each cell of 8 by 8 is black.
    const CPaintState dots = CPaintState::CPaintStateFromPattern({0x80000000, 0});
    // Pixel (5, 6) is (8, 8) in port units, the start of a cell. Once the pattern origin is (4,
    // 4), cells start there instead, at pixel (1, 2).
    image_.SetOrigin({3, 2});
    image_.FillRect(kEverywhere, dots);
    EXPECT_EQ(PixelAt(image_, 5, 6), kBlackColor);
    image_.SetPatternOrigin(4, 4);
    image_.FillRect(kEverywhere, dots);
    EXPECT_EQ(PixelAt(image_, 1, 2), kBlackColor);
    EXPECT_EQ(PixelAt(image_, 5, 6), kWhiteColor);
}

TEST_F(PortState, AResetDeviceContextDrawsNothingUntilItsStateIsRestored) {
    image_.SetPaint(red_);
    // The state is taken after SetPaint, so restoring it brings the red brush back for plain GDI
    // calls.
    const CDCState state = image_.SaveDCState();
    ::Rectangle(image_.ResetDCState(), 0, 0, 10, 10);
    EXPECT_TRUE(TakePainted().IsEmpty());
    image_.RestoreDCState(state);
    ::Rectangle(image_.GetHDC(), 0, 0, 10, 10);
    EXPECT_EQ(PixelAt(image_, 5, 5), kRed);
}

TEST_F(PortState, AnImageWithoutItsPixmapHasNoBoundsAndDrawsNothing) {
    image_.SetPixmap(nullptr);
    image_.FillRect(kEverywhere, red_);
    EXPECT_EQ(image_.GetLocalBounds(), CDoubleRect());
    // Detaching does not destroy the pixmap: the image still hands it out, and it can be attached
    // again.
    image_.SetPixmap(&image_.GetPixmap());
    image_.FillRect({1, 1, 3, 3}, red_);
    EXPECT_EQ(TakePainted(), CIntRect(1, 1, 3, 3));
}

TEST(BufferImages, OnlyGrowAndPutTheRequestedCornerOnTheFirstPixel) {
    CDrawTools tools;
    // The tools are shared by the requests, so their order counts. Width and height grow
    // separately: 300 by 50 gives 304 by 128, then 100 by 200 raises only the height, and the
    // last, tiny request shrinks nothing.
    const std::pair<CIntRect, CIntPoint> requests[] = {{{5, 7, 15, 17}, {128, 128}},
                                                       {{-40, 200, 260, 250}, {304, 128}},
                                                       {{90, -30, 190, 170}, {304, 204}},
                                                       {{1, 2, 3, 4}, {304, 204}}};
    for (const auto& [rect, size] : requests) {
        CImage& buffer = tools.GetViewBufferImage(rect);
        EXPECT_EQ(buffer.GetPixmapBounds(), CIntRect::FromOriginAndSize(rect.TopLeft(), size));
        ClearImage(buffer);
        buffer.FillRect(CDoubleRect::FromOriginAndSize(CDoublePoint(rect.TopLeft()), {1, 1}), CPaintState(kRed));
        EXPECT_EQ(PaintedBounds(buffer), CIntRect(0, 0, 1, 1));
        buffer.FillRect(kEverywhere, CPaintState(kRed));
        // The fill stops at the size asked for, though the buffer behind it may be larger.
        EXPECT_EQ(PaintedBounds(buffer), rect.MovedTo({}));
    }
}

// Such an image could not be addressed from the rectangle's corner on; the buffer stays as it was.
TEST(BufferImages, RefuseARectangleWhoseImageWouldPassThePixelCoordinates) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    CDrawTools tools;
    const CIntRect first(5, 7, 15, 17);
    ASSERT_EQ(tools.GetViewBufferImage(first).GetPixmapBounds(), CIntRect(5, 7, 133, 135));
    // Some of these are too large in themselves. The fourth is only 10 wide, but the buffer's 128
    // pixels from kLargest - 100 would run past the largest int.
    const CIntRect refused[] = {{0, 0, kLargest, 10},
                                {0, 0, 10, kLargest - 3},
                                {-kLargest, 0, kLargest, 10},
                                {kLargest - 100, 0, kLargest - 90, 10},
                                {0, -kLargest - 1, 10, kLargest}};
    for (const CIntRect& rect : refused) {
        EXPECT_THROW(tools.GetViewBufferImage(rect), CSystemError) << rect.left << " " << rect.top;
        // Asking for the first rectangle again would show a larger size if the refused request had
        // changed the buffer before throwing.
        EXPECT_EQ(tools.GetViewBufferImage(first).GetPixmapBounds(), CIntRect(5, 7, 133, 135));
    }
}

}  // namespace
}  // namespace Welkin

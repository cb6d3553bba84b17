/*
 * Sets cursors for real and inspects the handle that Windows then reports: its size, its hot spot
 * and one pixel. Show does this for a single cursor, and ScopedScale varies the display scale
 * around it. The remaining tests compare raw handles, to see which cursor is current and whether
 * showing more of them creates more system objects.
 */
#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <set>

#include "tests/support/ProcessFixture.h"
#include "tests/support/ProcessUsage.h"
#include "tests/support/ScopedScale.h"
#include "welkin/graphics/ports/IconHandle.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/views/interaction/CIconCursor.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Welkin {
namespace {

using testing::FieldsAre;
using Cursors = Testing::ProcessFixture;

struct ShownCursor {
    int size = 0;
    CIntPoint hotSpot;
    std::uint32_t cornerPixel = 0;  // Alpha, red, green, blue.
};

// Clears the current cursor first, so a Set that does nothing cannot pass off the previous cursor
// as its own. GetIconInfo then fails on the null handle and the result is all zeros.
ShownCursor Show(CCursor& cursor) {
    ::SetCursor(nullptr);
    cursor.Set();
    ICONINFO info{};
    if (!::GetIconInfo(::GetCursor(), &info)) {
        return {};
    }
    // GetIconInfo creates both bitmaps for the caller, who has to delete them.
    const UniqueBitmap mask(info.hbmMask);
    const UniqueBitmap color(info.hbmColor);
    // The first four bytes lie in memory as blue, green, red, alpha, and read as a little-endian
    // number they give 0xAARRGGBB.
    std::uint32_t corner = 0;
    ::GetBitmapBits(color.Get(), sizeof(corner), &corner);
    return {GetIconHandleSize(::GetCursor()).cx, CIntPoint(CPointT<DWORD>(info.xHotspot, info.yHotspot)), corner};
}

TEST_F(Cursors, EveryStandardCursorHasItsImageAndHotSpotAtEachScale) {
    struct Expected {
        CCursor& cursor;
        CIntPoint hotSpot;
        std::optional<CIntPoint> highResolutionHotSpot;  // Twice the normal one when not given.
    };
    const Expected cursors[] = {
        {GetArrowCursor(), {1, 1}},
        {GetIBeamCursor(), {4, 12}},
        {GetCrosshairCursor(), {16, 16}},
        {GetOpenHandCursor(), {11, 11}},
        {GetClosedHandCursor(), {11, 11}},
        {GetZoomInCursor(), {8, 8}},
        {GetZoomOutCursor(), {8, 8}},
        {GetZoomLimitCursor(), {8, 8}},
        {GetResizeVerticalCursor(), {10, 10}},
        {GetResizeHorizontalCursor(), {10, 10}},
        {GetResizeDiagonalCursor(), {10, 10}},
        {GetResizeAntiDiagonalCursor(), {10, 10}},
        {GetColumnSplitCursor(), {9, 9}},
        {GetRowSplitCursor(), {9, 9}},
        {GetMoveCursor(), {1, 1}},
        {GetDottedCrosshairCursor(), {9, 9}},
        {GetWaitCursor(), {11, 11}},
        {GetScrubCursor(), {8, 3}, CIntPoint(16, 16)},
        {GetFourWayMoveCursor(), {16, 16}},
    };
    // Images come in whole multiples: a scale of 1.25 still shows the 32 pixel image, while 1.5
    // already takes the 64 pixel one.
    for (const auto& [scale, factor] : {std::pair{1.0, 1}, {1.25, 1}, {1.5, 2}, {2.0, 2}, {3.0, 3}}) {
        const Testing::ScopedScale scaled(scale);
        for (const auto& [cursor, hotSpot, highResolutionHotSpot] : cursors) {
            // Larger hot spots derive from the double-size one. The arrow's (1, 1) becomes (2, 2)
            // at factor 2 and (3, 3) at factor 3; the scrub cursor's own (16, 16) becomes (24, 24)
            // at factor 3.
            const CIntPoint shown = factor == 1 ? hotSpot : highResolutionHotSpot.value_or(hotSpot * 2) * factor / 2;
            EXPECT_THAT(Show(cursor), FieldsAre(32 * factor, shown, testing::_)) << "at " << scale;
        }
    }
}

TEST_F(Cursors, ASingleImageIsEnlargedWithItsHotSpotAndKeepsItsColours) {
    constexpr int kSize = 16;
    const auto image = std::make_shared<CMemoryPixmap>(8, kSize, kSize, 4);
    const std::uint8_t rgba[] = {0x10, 0x20, 0x30, 0x80};
    // Each plane holds one channel, so filling the planes in turn gives every pixel the same
    // colour.
    for (int plane = 0; plane < 4; ++plane) {
        std::fill_n(image->GetData() + plane * image->GetPlaneBytes(), image->GetPlaneBytes(), rgba[plane]);
    }
    CIconCursor cursor(CPixmapPair(image, nullptr), {2, 5});
    // The colour is not multiplied by the alpha of 0x80, which would have turned the red of 0x10
    // into 0x08.
    EXPECT_THAT(Show(cursor), FieldsAre(kSize, CIntPoint(2, 5), 0x80102030));

    const Testing::ScopedScale scaled(3.0);
    EXPECT_THAT(Show(cursor), FieldsAre(3 * kSize, CIntPoint(6, 15), 0x80102030));
}

TEST_F(Cursors, ACursorWithoutAnImageLeavesTheCurrentOne) {
    GetArrowCursor().Set();
    const HCURSOR arrow = ::GetCursor();
    GetCellDragCursor().Set();
    // Rules out that the comparison below succeeds with two nulls.
    EXPECT_NE(arrow, nullptr);
    EXPECT_EQ(::GetCursor(), arrow);
}

TEST_F(Cursors, TheWaitCursorTurnsThroughEightFramesFromTheFirstAndMakesThemAllAtOnce) {
    const auto handleOf = [](CCursor& cursor) {
        cursor.Set();
        return ::GetCursor();
    };
    CWaitCursor wait;
    const Testing::ProcessUsage made = Testing::MeasureProcessUsage();
    std::set<HCURSOR> frames;
    // Eleven calls pass through frames 0 to 7 and then 0 to 2, so the wrap-around is covered and
    // the set must still hold eight handles.
    for (unsigned call = 0; call < 11; ++call) {
        const HCURSOR shown = handleOf(wait);
        EXPECT_EQ(shown, handleOf(GetWaitFrameCursor(call % 8)));
        frames.insert(shown);
    }
    EXPECT_EQ(frames.size(), 8U);
    const Testing::ProcessUsage turned = Testing::MeasureProcessUsage();
    EXPECT_EQ(turned.userObjects, made.userObjects) << "a long wait has no more cursors than a short one";
    EXPECT_EQ(turned.gdiObjects, made.gdiObjects);

    // Reset shows the first frame by itself, so the handle is read before handleOf sets anything.
    // Frame 2 was current until then, and a cursor that merely went on would show frame 3.
    wait.Reset();
    const HCURSOR afterReset = ::GetCursor();
    EXPECT_EQ(afterReset, handleOf(GetWaitFrameCursor(0)));
}

}  // namespace
}  // namespace Welkin

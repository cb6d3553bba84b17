/*
 * Checks the memory layout, resizing and copying of pixmaps held in plain memory, and the sharing
 * of a display pixmap's pixels with a GDI device context. Addresses are compared with offsets
 * worked out by hand from row bytes, plane bytes and origin. Rectangles exclude their right and
 * bottom edges. A failed resize must throw and leave the pixmap usable.
 */
#include <gmock/gmock.h>

#include "tests/support/PixmapSamples.h"
#include "welkin/pixels/pixmap/CDisplayPixmap.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/runtime/base/CException.h"

namespace Welkin {
namespace {

using namespace Testing;

TEST(CMemoryPixmap, LayoutsAddressTheClippedRectangleOfTheChosenPlanes) {
    const CMemoryPixmap pixmap = CMemoryPixmap::CMemoryPixmapFromRect({10, 20, 13, 25}, 16, 3);
    // Three 16-bit samples take 6 bytes, rounded up to 8; five such rows make a plane.
    EXPECT_EQ(pixmap.GetRowBytes(), 8);
    EXPECT_EQ(pixmap.GetPlaneBytes(), 40);

    PixelPlaneLayout layout;
    pixmap.LayoutPlanesInRect(layout, {11, 22, 99, 99}, 5, kAllPlanes);
    EXPECT_EQ(layout.GetRect(), CIntRect(11, 22, 13, 25));
    // Plane 5 lands on the third plane. Row 22 is 2 below the top, and column 11 is one sample of
    // 2 bytes from the left.
    EXPECT_THAT(layout.planes, testing::ElementsAre(pixmap.GetData() + (2 * 40 + 2 * 8 + 2)));
    // This rectangle ends where the pixmap begins, so nothing is left after clipping.
    pixmap.LayoutPlanesInRect(layout, {0, 0, 10, 99});
    EXPECT_EQ(layout.planeCount, 0);

    const CMemoryPixmap bits(1, 19, 2, 1, 1);
    EXPECT_EQ(bits.GetPlaneBytes(), 0);
    bits.LayoutPlanes(layout, 11, 1, 0, 0);
    EXPECT_EQ(layout.GetRect(), CIntRect(11, 1, 19, 2));
    // The 19 bits take 3 bytes here, so row 1 starts at byte 3. Column 11 is one byte and 3 bits
    // further.
    EXPECT_EQ(layout.GetRow(0, 0), bits.GetData() + 4);
    EXPECT_EQ(layout.bitOffset, 3);
}

TEST(CMemoryPixmap, MemoryFollowsTheSizeUnlessItHasAGranularity) {
    CMemoryPixmap exact(8, 100, 100, 1);
    CMemoryPixmap coarse(8, 100, 100, 1, 4, 65536);
    exact.SetSize(10, 10);
    coarse.SetBounds({5, 5, 15, 15});
    // Rows of 10 bytes are padded to 12, which makes 120; the coarse pixmap stays at one whole
    // granule until it is emptied.
    EXPECT_EQ(exact.GetMemorySize(), 120U);
    EXPECT_EQ(coarse.GetMemorySize(), 65536U);
    coarse.MakeEmpty();
    EXPECT_EQ(coarse.GetMemorySize(), 0U);
    EXPECT_EQ(coarse.GetBounds(), CIntRect());
}

TEST(CMemoryPixmap, KeepsSizeAndSamplesWhenAResizeFails) {
    CMemoryPixmap pixmap(32, 5, 4, 4);
    const Samples samples = WriteNoise(pixmap);
    // The byte count of the first wraps to 0 in 32 bits, that of the last in 64.
    for (const int side : {1 << 24, 1 << 24, 1 << 30}) {
        EXPECT_THROW(pixmap.SetSize(side, side), CSystemError);
    }
    // The copy has its own memory, so clearing the original leaves it alone.
    const CMemoryPixmap copy = pixmap;
    pixmap.Clear();
    EXPECT_EQ(ReadSamples(copy), samples);
    EXPECT_EQ(ReadSamples(pixmap), Samples(samples.size(), 0));
}

// Selects the attached pixmap's bitmap into a memory device context. GDI allows a bitmap in only
// one context at a time, so the old selection is dropped first. The selection is declared after
// the context and is therefore undone before the context is deleted.
class MemoryPort final : public DisplayPixmapPort {
public:
    Device GetPixmapDevice() override { return {context.Get(), 32}; }
    void SetPixmap(CDisplayPixmap* pixmap) override {
        selection.reset();
        if (pixmap != nullptr) {
            selection.emplace(context.Get(), pixmap->GetBitmap());
        }
    }

    UniqueDC context{::CreateCompatibleDC(nullptr)};
    std::optional<ScopedSelection> selection;
};

TEST(CDisplayPixmap, SharesItsTopDownPixelsWithThePortItIsAttachedTo) {
    CDisplayPixmap pixmap(32, 0, 0);
    MemoryPort first;
    MemoryPort second;
    pixmap.SetPort(&first);
    // Even an empty pixmap has a bitmap while it is attached.
    EXPECT_NE(pixmap.GetBitmap(), nullptr);
    pixmap.SetPort(&second);
    EXPECT_FALSE(first.selection);

    // The bitmap is out of the context while the size changes, and the new one is selected
    // afterwards.
    second.SetPixmap(nullptr);
    pixmap.SetSize(2, 2);
    EXPECT_THROW(pixmap.SetSize(1 << 20, 1 << 20), CSystemError);
    second.SetPixmap(&pixmap);
    pixmap.Clear();
    ::SetPixel(second.context.Get(), 1, 0, RGB(0x11, 0x22, 0x33));
    ::GdiFlush();
    // GDI may batch drawing, so it is flushed before the memory is read. The pixel comes second,
    // which shows that the top row is stored first; red is in the high byte, unlike in a COLORREF.
    EXPECT_THAT(ReadSamples(pixmap), testing::ElementsAre(0, 0x112233, 0, 0));

    pixmap.SetPort(nullptr);
    EXPECT_EQ(pixmap.GetBitmap(), nullptr);
}

}  // namespace
}  // namespace Welkin

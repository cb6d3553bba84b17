/*
 * Checks the walk that cuts a rectangle into pieces lying within single tiles and hands them to a
 * callback, with a cursor per pixmap kept on the same piece. CopyPixmapPlanes is checked along
 * with it, across different tilings, origins and plane counts. Several tests end by evicting
 * everything: a tile still locked would stay resident, so 0 bytes proves that the walk released
 * what it held.
 */
#include "welkin/pixels/pixmap/PixmapTileWalk.h"

#include <gmock/gmock.h>

#include "tests/support/PixmapSamples.h"
#include "tests/support/TileMemoryFixture.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/pixels/tiles/CVirtualPixmap.h"
#include "welkin/runtime/base/CException.h"

namespace Welkin {
namespace {

using namespace Testing;

using TileWalk = TileMemoryFixture;

TEST_F(TileWalk, VisitsThePiecesInRowOrder) {
    const CIntRect rect(100, 100, 400, 300);
    const CVirtualPixmap tiled(3, 600, 600, 1, TileSizeCode(1));
    const CMemoryPixmap doubles = CMemoryPixmap::CMemoryPixmapFromRect(rect, 64, 1);
    std::vector<CIntRect> pieces;
    PixmapTileWalk(doubles, tiled, rect, rect).Run([&](PixmapTileWalk& walk) {
        const PixelPlaneLayout& piece = walk.GetCursor(0).GetLayout();
        EXPECT_EQ(piece.GetRect(), walk.GetCursor(1).GetLayout().GetRect());
        // The memory pixmap has no tiles but follows the other's pieces. Its rows hold 300 samples
        // of 8 bytes, so the second piece starts at 28 * 8.
        EXPECT_EQ(piece.GetRow(0, 0) - doubles.GetData(), ((piece.top - 100) * 300 + piece.left - 100) * 8);
        pieces.push_back(piece.GetRect());
        return true;
    });
    // Tile edges at 128, 256 and 384 cut the width into 4 parts, and those at 128 and 256 cut the
    // height into 3.
    ASSERT_EQ(pieces.size(), 12U);
    EXPECT_EQ(pieces[0], CIntRect(100, 100, 128, 128));
    EXPECT_EQ(pieces[1], CIntRect(128, 100, 256, 128));
    EXPECT_EQ(pieces[11], CIntRect(384, 256, 400, 300));

    PixmapTileCursor cursor(tiled, rect);
    int steps = 0;
    for (int i = 0; i < 20; ++i) {
        // Calls after the last piece must keep returning false.
        steps += cursor.Next(TileTouch::kNo) ? 1 : 0;
    }
    EXPECT_EQ(steps, 12);
}

TEST_F(TileWalk, CopiesExactlyBetweenUnalignedTilingsUnderEviction) {
    EvictAll();
    for (const int log2Depth : {3, 4, 5}) {
        CVirtualPixmap source(log2Depth, 520, 300, 2, TileSizeCode(1));
        CVirtualPixmap destination(log2Depth, 600, 400, 2, TileSizeCode(2));
        // The differing origins and tile sizes keep the tile edges of the two pixmaps from
        // coinciding.
        source.SetOrigin(-70, 13);
        destination.SetOrigin(5, -40);
        WriteNoise(source);
        WriteNoise(destination, 2);
        const CIntRect from(-50, 20, 430, 310);
        const CIntRect to = from.MovedTo({77, 3});
        // This strip borders the target on the left and shares tiles with it, so a copy that
        // strayed over the edge would show here.
        const CIntRect beside(5, -40, 77, 360);
        const Samples besideSamples = ReadSamples(destination, beside);

        CopyPixmapPlanes(destination, source, to, from);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole sample lists.
        EXPECT_TRUE(ReadSamples(destination, to) == ReadSamples(source, from)) << log2Depth;
        EXPECT_TRUE(ReadSamples(destination, beside) == besideSamples) << log2Depth;
    }
}

TEST_F(TileWalk, KeepsPixmapsOfTwoTilingsInStepAndDropsTheRest) {
    const CIntRect rect(10, 20, 500, 400);
    const CVirtualPixmap coarse(3, 512, 512, 1, TileSizeCode(2));
    const CVirtualPixmap fine(3, 512, 512, 1, TileSizeCode(1));
    const CVirtualPixmap finest(3, 512, 512, 1, TileSizeCode(0));
    const CMemoryPixmap memory(8, 512, 512, 1);
    PixmapTileWalk walk(coarse, fine, rect, rect);
    // This would be a third tiling and is dropped, as are the empty rectangle and the one of
    // another size below. The last two additions join the first two cursors.
    walk.AddPixmap(finest, rect);
    walk.AddPixmap(memory, {});
    walk.AddPixmap(memory, rect.InsetBy(1, 0));
    walk.AddPixmap(memory, rect);
    walk.AddPixmap(fine, rect);
    ASSERT_EQ(walk.GetCursorCount(), 4);

    // The second run shows that a walk can be repeated from the start.
    for (int run = 0; run < 2; ++run) {
        int area = 0;
        walk.Run([&](PixmapTileWalk&) {
            const CIntRect piece = walk.GetCursor(0).GetLayout().GetRect();
            for (int i = 1; i < walk.GetCursorCount(); ++i) {
                EXPECT_EQ(walk.GetCursor(i).GetLayout().GetRect(), piece);
            }
            area += piece.Width() * piece.Height();
            return true;
        });
        // Equal areas show that the pieces leave no part of the rectangle out.
        EXPECT_EQ(area, rect.Width() * rect.Height());
    }

    int calls = 0;
    // Returning false ends the walk, here at the second piece.
    walk.Run([&](PixmapTileWalk&) { return ++calls < 2; });
    EXPECT_EQ(calls, 2);
    EvictAll();
    EXPECT_EQ(Heap().GetResidentBytes(), 0U);
}

TEST_F(TileWalk, AFailureInMidWalkLeavesNoTileLocked) {
    CVirtualPixmap pixmap(3, 300, 300, 3, TileSizeCode(1));
    PixmapTileWalk walk(pixmap, pixmap.GetBounds());
    // The first two planes of a piece are locked before the third fails, so both must be released
    // again.
    buffers_.maximum = 2;
    EXPECT_THROW(walk.Run([](PixmapTileWalk&) { return true; }), CSystemError) << "the third plane has no memory";
    EvictAll();
    EXPECT_EQ(Heap().GetResidentBytes(), 0U);

    buffers_.maximum = 3;
    WriteNoise(pixmap);
    // The assignment yields true, so the walk goes on. Three buffers hold just one piece's planes,
    // and the next piece must be read from disk, which now fails.
    EXPECT_THROW(walk.Run([&](PixmapTileWalk&) { return disks_.failReads = true; }), CSystemError);
    EvictAll();
    EXPECT_EQ(Heap().GetResidentBytes(), 0U);
}

TEST(CopyPixmapPlanes, CopiesOnlyWhatBothSidesHold) {
    CMemoryPixmap source(8, 2, 1, 2);
    CMemoryPixmap destination(8, 2, 1, 3);
    WriteSamples(source, {1, 2, 3, 4});
    destination.Clear();
    const CIntRect all = source.GetBounds();

    // The source rectangle sticks out by one column, and nothing is copied, not even the column
    // that lies inside.
    CopyPixmapPlanes(destination, source, all, all.OffsetBy(1, 0));
    CopyPixmapPlanes(destination, source, {}, all);
    EXPECT_THAT(ReadSamples(destination), testing::Each(0));
    CopyPixmapPlanes(destination, source, all, all, 1, kAllPlanes, 1, kAllPlanes);
    // From plane 1 on, the source has one plane and the destination two, so 3 and 4 are copied and
    // the last plane stays 0.
    EXPECT_THAT(ReadSamples(destination), testing::ElementsAre(0, 0, 3, 4, 0, 0));
}

}  // namespace
}  // namespace Welkin

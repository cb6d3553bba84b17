#include "welkin/pixels/tiles/CVirtualHeap.h"

#include <gmock/gmock.h>

#include <thread>

#include "tests/support/PixmapSamples.h"
#include "tests/support/TileMemoryFixture.h"
#include "tests/welkin/pixels/FailureText.h"
#include "welkin/pixels/tiles/CVirtualPixmap.h"
#include "welkin/runtime/base/CService.h"

namespace Welkin {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

// Of 8-bit samples, 128 a side.
constexpr TileSize kTiles128 = TileSizeCode(1);
constexpr uint64_t kTileBytes = uint64_t{128} * 128;

using TileMemory = TileMemoryFixture;

TEST_F(TileMemory, PixmapsFarAboveTheLimitReadBackExactlyAndCleanTilesAreNotRewritten) {
    constexpr uint64_t kLimit = 20 * kTileBytes;
    Heap().SetMemoryLimit(kLimit);
    CVirtualPixmap small(3, 700, 500, 3, kTiles128);
    CVirtualPixmap large(4, 600, 300, 2, TileSizeCode(2), {.planesTogether = false, .allocateNow = false});
    const Samples smallSamples = WriteNoise(small);
    const Samples largeSamples = WriteNoise(large, 2);
    EXPECT_LE(Heap().GetResidentBytes(), kLimit);

    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(ReadSamples(small) == smallSamples);
        EXPECT_LE(Heap().GetResidentBytes(), kLimit);
        EXPECT_TRUE(ReadSamples(large) == largeSamples);
        EXPECT_LE(Heap().GetResidentBytes(), kLimit);
    }
    EXPECT_EQ(disks_.writes, 6 * 4 * 3 + 3 * 2 * 2);
}

TEST_F(TileMemory, EvictionTakesTheLeastRecentlyUsedTileThatIsNotLocked) {
    std::array<VirtualTile*, 4> tiles{};
    std::array<ResidentBlock*, 4> blocks{};
    for (size_t i = 0; i < tiles.size(); ++i) {
        tiles[i] = &Heap().AllocateTile(0, 0);
        blocks[i] = tiles[i]->Lock(TileTouch::kYes);
    }
    tiles[1]->Unlock(blocks[1], TileChange::kUnchanged, TileTouch::kYes);
    tiles[2]->Unlock(blocks[2], TileChange::kUnchanged, TileTouch::kNo);
    tiles[3]->Unlock(blocks[3], TileChange::kUnchanged, TileTouch::kNo);
    const auto resident = [&] {
        std::string marks;
        for (const VirtualTile* tile : tiles) {
            marks += tile->IsResident() ? 'R' : '-';
        }
        return marks;
    };

    Heap().SetMemoryLimit(3 * GetTileBytes(0));
    EXPECT_EQ(resident(), "RR-R");
    Heap().SetMemoryLimit(2 * GetTileBytes(0));
    EXPECT_EQ(resident(), "RR--");
    EvictAll();
    EXPECT_EQ(resident(), "R---");
    EXPECT_EQ(buffers_.live, 1);
}

TEST_F(TileMemory, FailedTransfersLoseNoPixels) {
    CVirtualPixmap pixmap(3, 128, 128, 1, kTiles128);
    const Samples samples = WriteNoise(pixmap);

    disks_.failWrites = true;
    EXPECT_THROW(EvictAll(), CSystemError);
    disks_.failWrites = false;
    EvictAll();
    ASSERT_EQ(Heap().GetResidentBytes(), 0U);

    disks_.failReads = true;
    EXPECT_THROW(ReadSamples(pixmap), CSystemError);
    EXPECT_THROW(ReadSamples(pixmap), CSystemError);
    disks_.failReads = false;
    EXPECT_TRUE(ReadSamples(pixmap) == samples);
}

TEST_F(TileMemory, MakesDoWithTheBuffersTheHostGrants) {
    buffers_.maximum = 20;
    CVirtualPixmap pixmap(3, 6 * 1024, 4 * 1024, 1, TileSizeCode(4));
    for (int tile = 0; tile < 24; ++tile) {
        ResidentBlock* block = pixmap.LockTile(tile % 6, tile / 6, 0, TileTouch::kYes);
        *block->GetMemory() = static_cast<uint8_t>(tile + 7);
        pixmap.UnlockTile(tile % 6, tile / 6, 0, block, TileChange::kChanged, TileTouch::kNo);
    }
    EXPECT_EQ(Heap().GetMemoryLimit(), 19 * kMiB - 19 * kMiB / 20);
    EXPECT_THAT(ReadSamples(pixmap, {0, 0, 1, 1}), ElementsAre(7));

    EvictAll();
    buffers_.maximum = 0;
    EXPECT_THROW(ReadSamples(pixmap, {0, 0, 1, 1}), CSystemError);
}

TEST_F(TileMemory, AFailingAllocationTakesMemoryBackOnTheUserInterfaceThreadOnly) {
    CVirtualPixmap pixmap(3, 1024, 128, 1, kTiles128);
    const Samples samples = WriteNoise(pixmap);
    Heap().EnsureFreeTiles(kTileBytes);
    EXPECT_EQ(buffers_.live, 6) << "the margin calls for a second tile";

    const auto askTooMuch = [] { EXPECT_THROW(FreeMemory(AllocateMemory(size_t{1} << 60)), CSystemError); };
    std::thread(askTooMuch).join();
    EXPECT_EQ(buffers_.live, 6);
    askTooMuch();
    EXPECT_EQ(buffers_.live, 0);
    EXPECT_TRUE(ReadSamples(pixmap) == samples);
}

TEST_F(TileMemory, BlocksGoBackToTheirOwnAllocatorAndPixmapsMayOutliveTheHeap) {
    CVirtualPixmap pixmap(3, 256, 128, 1, kTiles128);
    WriteNoise(pixmap);
    CVirtualHeap::SetAllocator(nullptr);
    EXPECT_EQ(buffers_.live, 2);
    DestroyAllServices();
    EXPECT_EQ(buffers_.live, 0);
}

TEST_F(TileMemory, RoomyVolumesGetAStoreForEach64GiB) {
    disks_.volumes = {{4, 20 * kGiB}, {5, 500 * kGiB}, {3, 200 * kGiB}};
    disks_.unwritableDrives = {5};
    Heap().Initialize();
    EXPECT_THAT(disks_.fileDrives, ElementsAre(3, 3, 3, 3, 4));
    EXPECT_EQ(TileHandle::Make(3, kMiB).value, 0x30001000U);

    // The first store is full after 8192 of the largest tiles.
    disks_.freeBytes = 200 * kGiB;
    EXPECT_EQ(Heap().ReserveTiles(15, 8193), 8193U);
    for (int i = 0; i < 8191; ++i) {
        std::ignore = Heap().AllocateTile(15, 15);
    }
    EXPECT_EQ(Heap().LocateTile(Heap().AllocateTile(15, 15).GetHandle()).offset, 64 * kGiB - 8 * kMiB);
    EXPECT_EQ(Heap().AllocateTile(15, 15).GetHandle().value, 0x10000000U);
}

TEST_F(TileMemory, HasAtMostSixteenStores) {
    disks_.volumes = {{3, 4000 * kGiB}, {4, kGiB}};
    Heap().Initialize();
    EXPECT_EQ(disks_.fileDrives, std::vector<uint32_t>(16, 3));
}

TEST_F(TileMemory, FallsBackOnTheTemporaryFolderWhenNoDriveCanBeWritten) {
    disks_.volumes = {{4, 200 * kGiB}};
    disks_.unwritableDrives = {4, FakeDisks::kNoDrive};
    EXPECT_THROW(Heap().Initialize(), CSystemError);
    EXPECT_FALSE(Heap().IsInitialized());

    disks_.unwritableDrives = {4};
    Heap().Initialize();
    EXPECT_THAT(disks_.fileDrives, ElementsAre(FakeDisks::kNoDrive));
}

TEST_F(TileMemory, AFullDiskRefusesNewPixmapsAndGrowthAndLeavesNothingBehind) {
    CVirtualPixmap pixmap(3, 256, 128, 1, kTiles128);
    const Samples samples = WriteNoise(pixmap);
    disks_.freeBytes = 8 * kMiB;
    EXPECT_THAT(FailureText([] { CVirtualPixmap(3, 1, 1, 1, kTiles128); }),
                HasSubstr("=No more virtual tiles can be allocated."));

    disks_.freeBytes += 3 * kTileBytes;
    EXPECT_EQ(Heap().ReserveTiles(6, 5), 3U);
    disks_.freeBytes = 0;
    EXPECT_THROW(CVirtualPixmap(3, 512, 128, 1, kTiles128), CError);
    EXPECT_THROW(pixmap.SetSize(1024, 128), CError);
    EXPECT_EQ(Heap().ReserveTiles(6, 0), 3U);
    EXPECT_TRUE(ReadSamples(pixmap) == samples);

    pixmap.SetSize(1, 1);
    EXPECT_EQ(Heap().ReserveTiles(6, 0), 4U);
}

TEST_F(TileMemory, SmallTilesComeInBatchesAndReleasedOnesAreReusedFirst) {
    VirtualTile& tile = Heap().AllocateTile(4, 4);
    EXPECT_EQ(Heap().ReserveTiles(4, 0), 15U);
    ResidentBlock* block = tile.Lock(TileTouch::kYes);
    tile.Unlock(block, TileChange::kChanged, TileTouch::kNo);
    Heap().ReleaseTile(tile);
    EXPECT_EQ(&Heap().AllocateTile(4, 4), &tile);

    VirtualTileList compact(10, TileStorage::kCompact);
    compact.SetCount(1);
    block = compact.LockTile(0, TileTouch::kYes);
    compact.UnlockTile(0, block, TileChange::kChanged, TileTouch::kNo);
    EXPECT_EQ(Heap().ReserveTiles(4, 0), 14U);
    EvictAll();
    EXPECT_EQ(disks_.writes, 0);
}

TEST_F(TileMemory, TileShapeFollowsFromClassOrCodeAndDepth) {
    struct Case {
        int log2Depth;
        TileSize size;
        int width;
        int height;
        int64_t rowBytes;
    };
    for (const Case& shape : {Case{3, 10, 512, 512, 512}, Case{5, 12, 512, 512, 2048}, Case{0, 0, 64, 32, 8},
                              Case{4, TileSizeCode(1), 128, 128, 256}, Case{5, TileSizeCode(4), 1024, 1024, 4096}}) {
        const CVirtualPixmap pixmap(shape.log2Depth, 0, 0, 3, shape.size);
        EXPECT_EQ(pixmap.GetTileWidth(), shape.width);
        EXPECT_EQ(pixmap.GetTileHeight(), shape.height);
        EXPECT_EQ(pixmap.GetRowBytes(), shape.rowBytes);
    }
}

// A picture only a few samples wide or high would otherwise take whole square tiles for each of its tile rows or
// columns: ten times its bytes for 50 samples in 512-sample tiles.
TEST_F(TileMemory, AThinPixmapTakesAboutAsManyTilesAsASquareOneOfTheSamePixels) {
    Heap().SetMemoryLimit(0);
    constexpr TileSize kTiles512 = TileSizeCode(3);
    const auto scratchWrites = [&](int log2Depth, int width, int height) {
        disks_.writes = 0;
        CVirtualPixmap pixmap(log2Depth, width, height, 2, kTiles512);
        const Samples samples = WriteNoise(pixmap);
        EvictAll();
        EXPECT_TRUE(ReadSamples(pixmap) == samples) << width << " x " << height;
        return disks_.writes;
    };
    struct Case {
        int log2Depth;
        int width;
        int height;
        int tileWidth;
        int tileHeight;
    };
    // 4 tiles a plane as 1024 x 1024, where 512 x 512 tiles would take 64 or 128 for the thin ones.
    for (const Case& thin : {Case{3, 64, 16384, 64, 4096}, Case{3, 16384, 64, 4096, 64}, Case{3, 50, 16384, 64, 4096},
                             Case{4, 128, 8192, 128, 2048}, Case{5, 16384, 60, 4096, 64}}) {
        const int square = scratchWrites(thin.log2Depth, 1024, 1024);
        EXPECT_EQ(scratchWrites(thin.log2Depth, thin.width, thin.height), square) << thin.width << " x " << thin.height;
        const CVirtualPixmap pixmap(thin.log2Depth, thin.width, thin.height, 2, kTiles512);
        EXPECT_EQ(pixmap.GetTileWidth(), thin.tileWidth);
        EXPECT_EQ(pixmap.GetTileHeight(), thin.tileHeight);
        EXPECT_EQ(CountVirtualPixmapBytes(thin.log2Depth, thin.width, thin.height, 2, kTiles512),
                  CountVirtualPixmapBytes(thin.log2Depth, 1024, 1024, 2, kTiles512));
    }

    // A pixmap made thin by SetSize is tiled anew; one that fits a tile keeps the square tiles.
    CVirtualPixmap pixmap(3, 1024, 1024, 1, kTiles512);
    pixmap.SetSize(64, 16384);
    EXPECT_EQ(pixmap.GetTileHeight(), 4096);
    pixmap.SetSize(50, 50);
    EXPECT_EQ(pixmap.GetTileWidth(), 512);

    // A side of nearly 2^31 samples is counted whole, in 4096 x 64 tiles; more bytes than 64 bits hold, as the most.
    EXPECT_EQ(CountVirtualPixmapBytes(3, INT32_MAX, 50, 2, kTiles512), uint64_t{1} << 38);
    EXPECT_EQ(CountVirtualPixmapBytes(5, INT32_MAX, INT32_MAX, 1000, TileSizeCode(4)), UINT64_MAX);
}

TEST_F(TileMemory, CountsTheScratchRoomOfEachVolumeOnce) {
    disks_.volumes = {{3, 100 * kGiB}, {4, kGiB}};
    disks_.freeBytes = 100 * kGiB;
    constexpr uint64_t kReserve = VirtualTileStore::kVolumeReserve;
    // Two stores on drive 3, which share its free space, and one on drive 4, which every file here is told is as free
    // but which can address only 64 GiB.
    EXPECT_EQ(Heap().CountScratchRoom(), (100 * kGiB - kReserve) + 64 * kGiB);
    disks_.freeBytes = 2 * kReserve;
    std::ignore = Heap().AllocateTile(6, 6);
    EXPECT_EQ(Heap().CountScratchRoom(), 2 * (2 * kReserve - kReserve) + Heap().ReserveTiles(6, 0) * GetTileBytes(6));
}

}  // namespace
}  // namespace Welkin

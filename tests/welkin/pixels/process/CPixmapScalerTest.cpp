/*
 * Compares the pixmap scaler with a slow reference resampler and with small cases worked out by
 * hand. Reductions average the covered area, and enlargements interpolate with the end samples
 * kept in place. The same scaling is run on memory pixmaps and on tiled ones, which must agree
 * exactly. Further tests cover step counts, refused mappings, recovery after a failed write, and
 * PixmapRectAccess, which gives access to a rectangle in place or through a buffer.
 */
#include "welkin/pixels/process/CPixmapScaler.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstring>

#include "tests/support/PixmapSamples.h"
#include "tests/support/TileMemoryFixture.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/pixels/process/PixmapRectAccess.h"
#include "welkin/pixels/tiles/CVirtualPixmap.h"
#include "welkin/runtime/base/CException.h"

namespace Welkin {
namespace {

using namespace Testing;
using testing::ElementsAre;

using Scaling = TileMemoryFixture;
using Line = std::vector<double>;

Line ToValues(const Samples& samples, int depth) {
    Line values;
    for (const uint32_t sample : samples) {
        // Samples of depth 32 arrive as the bit pattern of a float, so converting them as integers
        // would give meaningless numbers.
        values.push_back(depth == 32 ? double{std::bit_cast<float>(sample)} : sample);
    }
    return values;
}

// Straight from the definitions: the mean over the covered stretch, or the value on the line between two samples.
double ReferenceSample(std::span<const double> line, int count, int index) {
    const auto size = static_cast<double>(line.size());
    // Enlarging two samples to three puts index 1 at position 1 * 1 / 2 = 0.5, halfway between
    // them. The count exceeds a size of at least 1 here, so count - 1 cannot be zero, and the last
    // index lands exactly on the last sample.
    if (count > size) {
        const double position = index * (size - 1) / (count - 1);
        return std::lerp(line[static_cast<size_t>(position)], line[static_cast<size_t>(std::ceil(position))],
                         position - std::floor(position));
    }
    // Reducing 30, 60, 90 to two samples, index 0 covers 0 to 1.5 and gives (30 + 60 * 0.5) / 1.5
    // = 40. With equal counts each stretch is one whole sample, so the line is copied.
    const double begin = index * size / count;
    const double end = (index + 1) * size / count;
    double sum = 0;
    for (double x = std::floor(begin); x < end; ++x) {
        sum += line[static_cast<size_t>(x)] * (std::min(end, x + 1) - std::max(begin, x));
    }
    return sum / (end - begin);
}

// Scales the rows of each plane and writes them as columns, so that two calls scale both axes.
Line ScaleAndTranspose(const Line& image, CIntPoint size, int newWidth) {
    Line result;
    // Each pass handles one plane, so the image must hold a whole number of planes of this size.
    for (std::span rest(image); !rest.empty(); rest = rest.subspan(static_cast<size_t>(size.x * size.y))) {
        // With the new columns in the outer loop, the output has rows of size.y samples and
        // newWidth of them. A second call given that swapped size turns the image upright again.
        for (int x = 0; x < newWidth; ++x) {
            for (int y = 0; y < size.y; ++y) {
                result.push_back(ReferenceSample(
                    rest.subspan(static_cast<size_t>(y * size.x), static_cast<size_t>(size.x)), newWidth, x));
            }
        }
    }
    return result;
}

Samples ScaleRow(const Samples& row, int newWidth) {
    CMemoryPixmap source(8, static_cast<int>(row.size()), 1, 1);
    CMemoryPixmap destination(8, newWidth, 1, 1);
    WriteSamples(source, row);
    ScalePixmap(destination, source, ScaleDepth::k8Bit);
    return ReadSamples(destination);
}

TEST_F(Scaling, AveragesAreasAndInterpolatesBetweenTheEndSamples) {
    EXPECT_THAT(ScaleRow({30, 60, 90}, 2), ElementsAre(40, 80));
    // The middle value is 127.5 and rounds up.
    EXPECT_THAT(ScaleRow({0, 255}, 3), ElementsAre(0, 128, 255));
    EXPECT_THAT(ScaleRow({9}, 3), ElementsAre(9, 9, 9));
}

TEST_F(Scaling, RoundsAfterEachAxis) {
    CMemoryPixmap source(8, 2, 2, 1);
    CMemoryPixmap destination(8, 1, 1, 1);
    // Averaging the first row gives 0.5, stored as 1, and averaging 1 with 0 again gives 0.5 and
    // 1. Rounding just once at the end would turn 0.25 into 0.
    WriteSamples(source, {0, 1, 0, 0});
    ScalePixmap(destination, source, ScaleDepth::k8Bit);
    EXPECT_THAT(ReadSamples(destination), ElementsAre(1));
}

TEST_F(Scaling, WhiteStaysWhiteAtAnyReduction) {
    CMemoryPixmap source(16, 97, 61, 1);
    FillPixmapPlanes16(source, 32768);
    for (int width = 1; width < source.GetWidth(); ++width) {
        // The height runs through 1 to 60, always below 61, so both axes are reduced. The weights
        // must add up to exactly one each time, or the result would drift from 32768.
        CMemoryPixmap destination(16, width, width % 60 + 1, 1);
        ScalePixmap(destination, source, ScaleDepth::k16Bit);
        ASSERT_THAT(ReadSamples(destination), testing::Each(32768)) << width;
    }
}

// Both sources must have the same bounds and samples, since the tiled result is checked against
// the memory result and only the latter against the reference.
void ExpectToMatchReference(const CPixmap& memorySource, const CPixmap& tiledSource, CIntPoint size) {
    const int depth = memorySource.GetDepth();
    SCOPED_TRACE(testing::Message() << depth << " bits to " << size.x << " x " << size.y);
    // The 206 by 154 source shrinks to 200 by 150, so those two target sizes leave their axis
    // unscaled. Starting inside the pixmap also shows that source offsets are respected.
    const CIntRect from = memorySource.GetBounds().InsetBy(3, 2);
    const CIntRect to = CIntRect::FromOriginAndSize({-9, 30}, size);
    CMemoryPixmap memory = CMemoryPixmap::CMemoryPixmapFromRect(to, depth, 2);
    CVirtualPixmap tiled(std::countr_zero(static_cast<unsigned>(depth)), 400, 400, 2, TileSizeCode(1));
    // The pixmap now spans -20 to 380 across, enough for the widest target, which runs from -9 to
    // 324.
    tiled.SetOrigin(-20, 0);
    ScalePixmapRect(memory, memorySource, to, from, ScaleDepthForBits(depth));
    ScalePixmapRect(tiled, tiledSource, to, from, ScaleDepthForBits(depth));
    EXPECT_TRUE(ReadSamples(tiled, to) == ReadSamples(memory));

    const Line across = ScaleAndTranspose(ToValues(ReadSamples(memorySource, from), depth), from.Size(), size.x);
    // The first pass left rows as long as the source is high, hence the swapped size.
    const Line expected = ScaleAndTranspose(across, {from.Height(), size.x}, size.y);
    const Line actual = ToValues(ReadSamples(memory), depth);
    double worst = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        worst = std::max(worst, std::abs(actual.at(i) - expected[i]));
    }
    // Half a level for each axis that is resampled.
    const int roundings = (size.x != from.Width() ? 1 : 0) + (size.y != from.Height() ? 1 : 0);
    // Integer depths may be off by 1.01 with both axes resampled and 0.505 with one. With neither,
    // the allowance is zero and the copy must be exact.
    EXPECT_LE(worst, roundings * (depth == 32 ? 2e-7 : 0.505));
}

TEST_F(Scaling, EveryPairOfModesMatchesAPlainResamplerInMemoryAndInTiles) {
    // The largest 32-bit result, 333 by 271 with two planes, takes 721,944 bytes, so its tiles
    // cannot all stay within this limit.
    Heap().SetMemoryLimit(kMiB / 2);
    for (const int log2Depth : {3, 4, 5}) {
        CMemoryPixmap memorySource(1 << log2Depth, 206, 154, 2);
        CVirtualPixmap tiledSource(log2Depth, 206, 154, 2, TileSizeCode(0));
        memorySource.SetOrigin(7, -11);
        tiledSource.SetOrigin(7, -11);
        // WriteNoise returns the samples it put in the memory pixmap, which gives the tiled one
        // identical content.
        WriteSamples(tiledSource, WriteNoise(memorySource));
        for (const int width : {37, 50, 100, 141, 200, 333}) {
            for (const int height : {45, 150, 271}) {
                ExpectToMatchReference(memorySource, tiledSource, {width, height});
            }
        }
    }
}

TEST_F(Scaling, StrongerReductionsTakeMoreStepsAndAMappingAlwaysRestarts) {
    const CMemoryPixmap source(8, 100000, 1, 1);
    CMemoryPixmap destination(8, 2000, 1, 1);
    CPixmapScaler scaler(destination, source, ScaleDepth::k8Bit);
    // In these cases the count is the reduction rounded up to a power of two: 1000 / 999 needs 2
    // and 100 needs 128. A reduction of 10000 still takes 128, and enlarging takes 1. The last
    // mapping is repeated to show that setting it again restarts finished work.
    for (const auto& [from, to, steps] : {std::tuple{1000, 10, 128U},
                                          {1000, 999, 2U},
                                          {1000, 250, 4U},
                                          {100000, 10, 128U},
                                          {10, 1000, 1U},
                                          {10, 1000, 1U}}) {
        scaler.SetMapping({0, 0, to, 1}, {0, 0, from, 1});
        EXPECT_EQ(scaler.GetTileRemaining(0, 0), steps);
        uint32_t counter = 0;
        EXPECT_TRUE(scaler.Run(counter, {}));
        EXPECT_EQ(counter, scaler.GetTotalCount());
    }

    // The source is one row high, so a rectangle of two rows does not fit and leaves no work.
    scaler.SetMapping({0, 0, 10, 1}, {0, 0, 10, 2});
    EXPECT_EQ(scaler.GetTotalCount(), 0U);
    scaler.Detach();
    // This mapping would fit, but after Detach there are no pixmaps to work on.
    scaler.SetMapping({0, 0, 10, 1}, {0, 0, 10, 1});
    EXPECT_EQ(scaler.GetTotalCount(), 0U);
}

TEST(CPixScaler, SubBlocksCoverATileThatIsSmallerThanTheirCount) {
    struct SmallTileScaler : CPixScaler {
        using CPixScaler::CountSubBlocks;
        using CPixScaler::CPixScaler;
        using CPixScaler::GetNextSubBlock;
    } scaler(ScaleDepth::k8Bit);
    const CIntRect tile{0, 0, 64, 1};
    // A reduction of 100 calls for 128 blocks, twice as many as the tile has columns.
    scaler.SetMapping(tile, {0, 0, 6400, 1});
    scaler.SetupGrid(tile, tile);
    ASSERT_EQ(scaler.CountSubBlocks(), CIntPoint(128, 1));

    CIntRect covered{};
    for (uint32_t level = 0; level < 128; ++level) {
        // The level is the number of blocks already done and so selects the next one. Their union
        // must equal the tile: a gap would leave pixels unwritten, and an overrun would touch a
        // neighbour.
        scaler.SetTileLevel(0, 0, level);
        covered = covered.Union(scaler.GetNextSubBlock(0, 0));
    }
    EXPECT_EQ(covered, tile);
}

// Raw bytes are compared because some cases use depths below 8 bits, and any stray write within
// the rows should show.
std::vector<uint8_t> ReadBytes(const CMemoryPixmap& pixmap) {
    return {pixmap.GetData(), pixmap.GetData() + pixmap.GetRowBytes() * pixmap.GetHeight()};
}

TEST(CPixScaler, ResamplesOnlyPixmapsOfItsDepthOverItsOwnMapping) {
    EXPECT_EQ(ScaleDepthForBits(4), ScaleDepth::kNone);
    const CIntRect to{0, 0, 6, 3};
    const CIntRect from{0, 0, 12, 6};
    struct Case {
        ScaleDepth code;
        int destinationBits;
        int sourceBits;
        CIntRect destinationRect;
        CIntRect sourceRect;
        bool resamples;
    };
    // The mapping halves both axes, and the 16-bit case is a matching part of it: (1, 1) to (4, 2)
    // comes from (2, 2) to (8, 4). The rejected rectangles break that relation: one reaches column
    // 7 of 6, one starts two columns late, and one ends at 6 although the weights read up to 12.
    for (const Case& c : {
             Case{ScaleDepth::k8Bit, 8, 8, to, from, true},
             {ScaleDepth::k16Bit, 16, 16, {1, 1, 4, 2}, {2, 2, 8, 4}, true},
             {ScaleDepth::kFloat, 32, 32, to, from, true},
             {ScaleDepth::kFloat, 4, 4, to, from, false},
             {ScaleDepth::kFloat, 1, 2, to, from, false},
             {ScaleDepth::k8Bit, 8, 16, to, from, false},
             {ScaleDepth::k16Bit, 8, 8, to, from, false},
             {ScaleDepth::kNone, 8, 8, to, from, false},
             {static_cast<ScaleDepth>(7), 8, 8, to, from, false},
             // Past the mapping, or a source that starts elsewhere or stops short of what the weights read.
             {ScaleDepth::k8Bit, 8, 8, {0, 0, 7, 3}, {0, 0, 14, 6}, false},
             {ScaleDepth::k8Bit, 8, 8, to, {2, 0, 14, 6}, false},
             {ScaleDepth::k8Bit, 8, 8, to, {0, 0, 6, 6}, false},
         }) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.code) << ": " << c.destinationBits << " from "
                                        << c.sourceBits << " bits");
        CPixScaler scaler(c.code);
        scaler.SetMapping(to, from);
        // Wide enough that a routine running past a narrow pixmap's rows stays inside its own allocation.
        CMemoryPixmap destination(c.destinationBits, 8 * to.Width(), to.Height(), 1);
        CMemoryPixmap source(c.sourceBits, 8 * from.Width(), from.Height(), 1);
        // A constant nonzero source over a zeroed destination ensures that any resampling changes
        // bytes, so unchanged bytes mean the call was refused.
        std::memset(source.GetData(), 0x5A, static_cast<size_t>(source.GetRowBytes() * source.GetHeight()));
        std::memset(destination.GetData(), 0, static_cast<size_t>(destination.GetRowBytes() * destination.GetHeight()));
        const std::vector<uint8_t> before = ReadBytes(destination);
        scaler.ResampleRect(destination, source, c.destinationRect, c.sourceRect);
        EXPECT_EQ(ReadBytes(destination) != before, c.resamples);
    }
}

TEST_F(Scaling, AFailedWriteBackReachesTheCallerAndTheStepCanBeRepeated) {
    CMemoryPixmap source(8, 128, 1, 1);
    const Samples samples = WriteNoise(source);
    // The buffered row spans two tiles that were never changed: only writing it back makes an eviction write.
    CVirtualPixmap destination(3, 128, 1, 1, TileSizeCode(0));
    EvictAll();
    CPixmapScaler scaler(destination, source, ScaleDepth::k8Bit);

    disks_.failWrites = true;
    EXPECT_THROW(scaler.Finish(), CSystemError);
    disks_.failWrites = false;
    // The failed step was not counted as done, so one unit is still left, and repeating it
    // delivers the whole row. Source and destination are the same size, so the samples must match
    // exactly.
    EXPECT_EQ(scaler.Finish(), 1U);
    EXPECT_EQ(ReadSamples(destination), samples);
}

TEST(PixmapRectAccess, FillsOrRepeatsWhatLiesOutsideThePixmap) {
    CMemoryPixmap pixmap(8, 2, 1, 2);
    WriteSamples(pixmap, {1, 2, 3, 4});
    const auto read = [&](const CIntRect& rect, EdgeMode mode) {
        const PixmapRectAccess access(pixmap, rect, 1, 1, mode);
        // Planes are counted from the first one requested, so 0 here is the pixmap's plane 1,
        // holding 3 and 4. The row is copied before the access object goes away.
        const uint8_t* row = access.GetLayout().GetRow(0, 0);
        return Samples(row, row + rect.Width());
    };
    EXPECT_THAT(read({-2, 0, 3, 1}, EdgeMode::kZero), ElementsAre(0, 0, 3, 4, 0));
    EXPECT_THAT(read({-2, 0, 3, 1}, EdgeMode::kRepeat), ElementsAre(3, 3, 3, 4, 4));
    // This rectangle does not touch the pixmap, so there is no edge sample to repeat and the
    // result is zero.
    EXPECT_THAT(read({5, 0, 7, 1}, EdgeMode::kRepeat), ElementsAre(0, 0));
}

TEST(PixmapRectAccess, WorksInPlaceWhenItCanAndElseWritesBackOnlyMarkedChanges) {
    CMemoryPixmap pixmap(8, 3, 1, 1);
    pixmap.Clear();
    // With no need for a buffer, the row address points straight into the pixmap's own data.
    EXPECT_EQ(PixmapRectAccess(pixmap, {1, 0, 2, 1}).GetLayout().GetRow(0, 0), pixmap.GetData() + 1);
    {
        // Buffering is forced, so a 7 reaches the pixmap only by being written back. Moving to the
        // next rectangle does that for a marked one and clears the mark, so column 1 stays 0. The
        // last column is written when the access object is destroyed, which is why the block
        // closes before the samples are read.
        PixmapRectAccess access(pixmap, {}, 0, 1, EdgeMode::kZero, Buffering::kAlways);
        for (int x = 0; x < 3; ++x) {
            access.SetRect({x, 0, x + 1, 1});
            *access.GetLayout().GetRow(0, 0) = 7;
            if (x != 1) {
                access.MarkDirty();
            }
        }
    }
    EXPECT_THAT(ReadSamples(pixmap), ElementsAre(7, 0, 7));
}

}  // namespace
}  // namespace Welkin

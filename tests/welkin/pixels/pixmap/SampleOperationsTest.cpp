/*
 * Runs fills, inversion, border, table and colour conversions on tiny pixmaps and compares the
 * outcome with values worked out by hand. Samples are read back plane by plane, so the expected
 * lists also cover the neighbours that must not change. The tiled tests call EvictAll as well, so
 * that they do not rest on tiles staying in memory.
 */
#include "welkin/pixels/pixmap/SampleOperations.h"

#include <gmock/gmock.h>

#include "tests/support/PixmapSamples.h"
#include "tests/support/TileMemoryFixture.h"
#include "welkin/pixels/pixmap/CBlendTable.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/PixelConversions.h"
#include "welkin/pixels/tiles/CVirtualPixmap.h"

namespace Welkin {
namespace {

using namespace Testing;
using testing::ElementsAre;

using SampleOperations = TileMemoryFixture;

TEST_F(SampleOperations, FillAndInvertTouchOnlyTheChosenSamplesAndSurviveEviction) {
    EvictAll();
    for (const auto& [log2Depth, ones] : {std::pair{3, 0xFFU}, {4, 0xFFFFU}, {5, 0xFFFFFFFFU}}) {
        CVirtualPixmap pixmap(log2Depth, 66, 1, 2, TileSizeCode(0));
        pixmap.Clear();
        // Only columns 63 to 65 of row 0 lie inside the pixmap, so the fill must clip at the top,
        // right and bottom. It names plane 1 and a count of 1, which leaves plane 0 at zero.
        const CIntRect overTheEdge(63, -5, 99, 5);
        if (log2Depth == 3) {
            FillPixmapRect8(pixmap, overTheEdge, 7, 1, 1);
        } else if (log2Depth == 4) {
            FillPixmapRect16(pixmap, overTheEdge, 7, 1, 1);
        } else {
            FillPixmapRect32(pixmap, overTheEdge, 7, 1, 1);
        }
        // No plane is named, so both change at column 64: 0 becomes all ones, and 7 becomes ones -
        // 7.
        InvertPixmapRect(pixmap, {64, 0, 65, 1});
        EXPECT_THAT(ReadSamples(pixmap, {62, 0, 66, 1}), ElementsAre(0, 0, ones, 0, 0, 7, ones - 7, 7));
    }
}

TEST_F(SampleOperations, PerPlaneValuesCountFromTheFirstPlaneNamed) {
    CMemoryPixmap pixmap(16, 1, 1, 3);
    FillPixmapPlanes16(pixmap, 65535);
    const std::array<uint16_t, 2> values{10, 20};
    // values[0] goes to plane 1, the first one named, and plane 0 keeps 65535.
    FillPixmapPlanesPerPlane(pixmap, values.data(), 1);
    EXPECT_THAT(ReadSamples(pixmap), ElementsAre(65535, 10, 20));
}

TEST_F(SampleOperations, OtherDepthsAreLeftAlone) {
    for (const int depth : {1, 64}) {
        CMemoryPixmap pixmap(depth, 8, 1, 1);
        *pixmap.GetData() = 0x5A;
        // Clearing would give 0 and inverting 0xA5, so either one acting on these depths would
        // show.
        pixmap.Clear();
        InvertPixmapRect(pixmap, pixmap.GetBounds());
        EXPECT_EQ(*pixmap.GetData(), 0x5A);
    }
}

TEST_F(SampleOperations, BordersAreExtendedOrFilled) {
    const CIntRect outer(10, 20, 14, 24);
    const CIntRect inner = outer.InsetBy(1, 1);
    CMemoryPixmap pixmap = CMemoryPixmap::CMemoryPixmapFromRect(outer, 16, 1);
    WriteSamples(pixmap, {0, 0, 0, 0, 0, 1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0});
    PixelPlaneLayout layout;
    pixmap.LayoutAllPlanes(layout);

    ExtendEdgesOutsideRect16(layout, outer, inner);
    EXPECT_THAT(ReadSamples(pixmap), ElementsAre(1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4));
    const uint16_t value = 9;
    FillOutsideRect16(layout, outer, inner, &value);
    EXPECT_THAT(ReadSamples(pixmap), ElementsAre(9, 9, 9, 9, 9, 1, 2, 9, 9, 3, 4, 9, 9, 9, 9, 9));
}

TEST_F(SampleOperations, TheBlendTableWeightsSamplesRoundingToNearest) {
    EXPECT_EQ(GetBlendTable(false), nullptr);
    CMemoryPixmap pixmap(8, 4, 1, 1);
    WriteSamples(pixmap, {0, 1, 128, 255});
    PixelPlaneLayout layout;
    pixmap.LayoutAllPlanes(layout);
    // At weight 128 of 255, sample 1 gives 0.502 and rounds to 1, while 128 gives 64.25 and
    // becomes 64. Just under the half, 127 / 255 is 0.498, hence the 0 in row 1 below.
    MapSamplesThroughTable8(layout, GetBlendTable()->GetData(), 128);
    EXPECT_THAT(ReadSamples(pixmap), ElementsAre(0, 1, 64, 128));
    EXPECT_EQ(GetBlendTable()->GetRow(1)[127], 0);
}

CMemoryPixmap OnePixel(int planeCount) {
    CMemoryPixmap pixmap(8, 1, 1, planeCount);
    WriteSamples(pixmap, {0x20, 0x80, 0x60, 0x40, 0x99});
    return pixmap;
}

TEST_F(SampleOperations, PlanesAreInterleavedByTheirCount) {
    // One plane counts as gray, two as gray and alpha, three as RGB, four as RGBA, and a fifth is
    // ignored. Alpha is the top byte, 0xFF when no plane supplies it.
    const std::array<uint32_t, 5> expected{0xFF202020, 0x80202020, 0xFF208060, 0x40208060, 0x40208060};
    for (size_t i = 0; i < expected.size(); ++i) {
        CVirtualPixmap bgra(5, 1, 1, 1, TileSizeCode(0));
        PlanesToBGRA(bgra, OnePixel(static_cast<int>(i) + 1));
        EvictAll();
        EXPECT_THAT(ReadSamples(bgra), ElementsAre(expected[i]));
    }
}

TEST_F(SampleOperations, DrawingConversionsWriteTheDestinationRectangleOnly) {
    struct Case {
        decltype(&RGBToBGR) convert;
        int planeCount;
        int depth;
        uint32_t expected;
    };
    // PremultiplyByMask scales the colours already in the destination, 0x80 * 0x20 / 255 giving
    // 0x10, and stores the mask as alpha. RGBToBGR keeps the destination's alpha, 0x11.
    for (const Case& conversion :
         {Case{GrayToComplement, 1, 8, 0xDF}, Case{PremultiplyByMask, 1, 32, 0x20100804},
          Case{GrayAlphaToPremultipliedBGRA, 2, 32, 0x80101010}, Case{RGBToBGR, 3, 32, 0x11208060},
          Case{RGBAToPremultipliedBGRA, 4, 32, 0x40082018}}) {
        CMemoryPixmap destination(conversion.depth, 2, 1, 1);
        WriteSamples(destination, {5, 0x11804020});
        conversion.convert(OnePixel(conversion.planeCount), destination, {0, 0, 1, 1}, {1, 0, 2, 1});
        EXPECT_THAT(ReadSamples(destination), ElementsAre(5, conversion.expected));
    }
}

TEST(HsvToRgb8, GoesRoundTheSixSectors) {
    using Bytes = std::array<uint8_t, 3>;
    // The last five hues are 43 apart, so each sits at the same point of its sector: the middle
    // component is 176 where it falls and 123 where it rises. Without saturation the hue has no
    // effect.
    const std::vector<std::pair<Bytes, Bytes>> cases{
        {{99, 0, 77}, {77, 77, 77}},      {{0, 255, 255}, {255, 1, 0}},      {{53, 128, 200}, {176, 200, 99}},
        {{96, 128, 200}, {99, 200, 123}}, {{139, 128, 200}, {99, 176, 200}}, {{182, 128, 200}, {123, 99, 200}},
        {{225, 128, 200}, {200, 99, 176}}};
    for (auto [color, expected] : cases) {
        HsvToRgb8(color[0], color[1], color[2]);
        EXPECT_EQ(color, expected);
    }
}

}  // namespace
}  // namespace Welkin

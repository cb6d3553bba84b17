/*
 * Checks the pure arithmetic behind dragging a region: the span while the button is down, the
 * finished region on release, and the resize by a handle. The cases share one wide image and one
 * kernel size, and expect exact rectangles with exclusive right and bottom edges.
 */
#include "deblur/dialog/preview/RegionGeometry.h"

#include <gtest/gtest.h>

#include "tests/support/ImagePixels.h"

namespace Project {
namespace {

constexpr CIntRect kImage(0, 0, 3000, 1000);
constexpr int kKernelSize = 40;  // Counts as 41, so a region needs 123 pixels.

TEST(RegionGeometryTest, ADraggedRegionKeepsToTheImageAndTheLongestSide) {
    EXPECT_EQ(SpanRegion({100, 100}, {40, 160}, kImage), CIntRect(40, 100, 100, 160));
    // The pointer's x would give 2800 pixels, but the side stops at 2000; its y of -50 is held to
    // the image's edge.
    EXPECT_EQ(SpanRegion({100, 100}, {2900, -50}, kImage), CIntRect(100, 0, 2100, 100));
    EXPECT_TRUE(SpanRegion({100, 100}, {160, 100}, kImage).IsEmpty());
}

TEST(RegionGeometryTest, AReleasedRegionGrowsAwayFromThePressAndBackIntoTheImage) {
    // 60 pixels each way become 123, measured from the press at (500, 500): right to 623 and up to
    // 377.
    EXPECT_EQ(FinishRegion({500, 500}, {560, 440}, kKernelSize, kImage), CIntRect(500, 377, 623, 500));
    EXPECT_EQ(FinishRegion({500, 500}, {800, 510}, kKernelSize, kImage), CIntRect(500, 500, 800, 623));
    // Growing left from 20 would reach -103 and growing down from 980 would reach 1103, so the
    // region is shifted back inside at full size.
    EXPECT_EQ(FinishRegion({20, 980}, {-30, 1200}, kKernelSize, kImage), CIntRect(0, 877, 123, 1000));
    EXPECT_EQ(FinishRegion({10, 10}, {30, 30}, kKernelSize, {0, 0, 100, 100}), CIntRect(0, 0, 100, 100));
}

TEST(RegionGeometryTest, AHandleMovesOnlyItsOwnEdges) {
    constexpr CIntRect kRegion(200, 100, 400, 300);
    const struct {
        // One sign per axis: -1 takes the left or top edge, 1 the right or bottom, and 0 ignores
        // that part of the offset.
        RegionHandle handle;
        CIntPoint offset;
        std::optional<CIntRect> expected;
    } cases[] = {
        {{-1, -1}, {-10, -20}, CIntRect(190, 80, 400, 300)},
        {{1, -1}, {10, 20}, CIntRect(200, 120, 410, 300)},
        {{1, 0}, {10, 20}, CIntRect(200, 100, 410, 300)},
        {{0, 1}, {10, 20}, CIntRect(200, 100, 400, 320)},
        {{1, 1}, {-190, -190}, CIntRect(200, 100, 323, 223)},  // Stops at the least size,
        {{1, 0}, {-210, 0}, CIntRect(77, 100, 200, 300)},      // flips past the other side,
        {{0, 1}, {0, -210}, std::nullopt},                     // unless there is no room.
        {{1, 0}, {2500, 0}, CIntRect(200, 100, 2200, 300)},
    };
    for (const auto& [handle, offset, expected] : cases) {
        EXPECT_EQ(ResizeRegion(kRegion, handle, offset, kKernelSize, kImage), expected) << offset.x << ", " << offset.y;
    }
}

}  // namespace
}  // namespace Project

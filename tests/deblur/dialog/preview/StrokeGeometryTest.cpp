/*
 * Checks how a manual stroke is kept within the kernel size and the image: by shortening, by
 * shifting or by stopping a dragged end. With these limits neither extent may exceed 159 pixels.
 */
#include "deblur/dialog/preview/StrokeGeometry.h"

#include <gtest/gtest.h>

#include "tests/support/ImagePixels.h"

namespace Project {
namespace {

constexpr StrokeLimits kLimits{.image = {0, 0, 800, 600}, .maxKernelSize = 199};

TEST(StrokeGeometryTest, ALongStrokeIsShortenedAboutItsMidpointUntilItsLongerExtentFits) {
    const KernelStroke limited = kLimits.LimitLength({{200, 400}, {600, 200}});
    EXPECT_NEAR(limited.start.x, 400 - 79.5, 0.01);
    EXPECT_NEAR(limited.start.y, 300 + 39.75, 0.01);
    EXPECT_NEAR(limited.end.x, 400 + 79.5, 0.01);
    EXPECT_NEAR(limited.end.y, 300 - 39.75, 0.01);

    const KernelStroke diagonal{{100, 100}, {250, 250}};
    // 212 pixels long but 150 along each axis, so it fits: the limit is on the extents, not the
    // length.
    EXPECT_EQ(kLimits.LimitLength(diagonal), diagonal);
}

TEST(StrokeGeometryTest, AStrokeIsShiftedIntoTheImageOrRefused) {
    EXPECT_EQ(kLimits.FitPoints({{-10, 20}, {30, -5}}), (KernelStroke{{0, 25}, {40, 0}}));
    // Inside the image, yet 200 wide; shifting can't help.
    EXPECT_EQ(kLimits.FitPoints({{100, 300}, {300, 300}}), std::nullopt);
}

TEST(StrokeGeometryTest, ADraggedEndStopsAtTheLimitAndAtTheImageEdge) {
    EXPECT_EQ(kLimits.PlaceEnd({100, 100}, {102, 98}), std::nullopt);
    EXPECT_EQ(kLimits.PlaceEnd({100, 100}, {103, 98}), CFloatPoint(103, 98));
    // The axes are limited separately: x stops at 100 + 159, y at the edge.
    EXPECT_EQ(kLimits.PlaceEnd({100, 100}, {700, -40}), CFloatPoint(259, 0));
}

}  // namespace
}  // namespace Project

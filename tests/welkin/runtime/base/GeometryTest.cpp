/*
 * Pins down the integer geometry helpers with literal inputs: which way fractions go, which edges
 * belong to a rectangle, and how a rectangle is rescaled from one frame to another.
 */
#include "welkin/runtime/base/Geometry.h"

#include <gtest/gtest.h>

#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/base/Math.h"

namespace Welkin {
namespace {

TEST(Geometry, EachConversionToIntegersRoundsItsOwnWay) {
    // FromDoubleRect cuts towards zero, so -2.5 becomes -2, while EnclosingIntRect lowers the
    // first two edges and raises the last two. RoundDoublePoint sends halves upwards, so -0.5
    // becomes 0.
    EXPECT_EQ(CIntRect::FromDoubleRect({-0.7, 1.7, 2.5, -2.5}), CIntRect(0, 1, 2, -2));
    EXPECT_EQ(EnclosingIntRect({-0.7, 1.7, 2.5, 3}), CIntRect(-1, 1, 3, 3));
    EXPECT_EQ(CIntPoint::RoundDoublePoint({-0.5, 2.5}), CIntPoint(0, 3));
    EXPECT_EQ(CIntPoint::FloorDoublePoint({-0.5, 2.5}), CIntPoint(-1, 2));
    EXPECT_EQ(RoundHalfAwayFromZero(-2.5), -3);
    EXPECT_EQ(SecondsToMilliseconds(0.0015), 2);
    EXPECT_EQ(SecondsToMilliseconds(-0.0015), -2);
}

TEST(Geometry, RectanglesAreHalfOpen) {
    constexpr CIntRect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.Contains(CIntPoint(0, 9)));
    EXPECT_FALSE(rect.Contains(CIntPoint(10, 5)));
    EXPECT_FALSE(rect.Intersects({10, 0, 20, 10}));
    EXPECT_EQ(rect.Intersection({5, -5, 20, 3}), CIntRect(5, 0, 10, 3));
    EXPECT_EQ(rect.Intersection({20, 20, 30, 30}), CIntRect());
    EXPECT_EQ(rect.Union({5, -5, 20, 3}), CIntRect(0, -5, 20, 10));
    // A rectangle of zero width adds nothing to a union.
    EXPECT_EQ(rect.Union({50, 50, 50, 60}), rect);
}

TEST(Geometry, MapsARectangleBetweenFrames) {
    constexpr CIntRect rect(13, 25, 17, 29);
    // Ten units across become five, so 13 maps to 100 + 3 * 0.5 = 101.5, cut to 101 or raised to
    // 102 by Ceiling. A source frame without width puts both sides on 100.
    EXPECT_EQ(MapRectBetween(rect, {10, 20, 20, 30}, {100, 200, 105, 220}), CIntRect(101, 210, 103, 218));
    EXPECT_EQ(MapRectBetween(rect, {10, 20, 20, 30}, {100, 200, 105, 220}, Ceiling), CIntRect(102, 210, 104, 218));
    EXPECT_EQ(MapRectBetween(rect, {10, 20, 10, 30}, {100, 200, 105, 220}), CIntRect(100, 210, 100, 218));
}

}  // namespace
}  // namespace Welkin

/*
 * Compares the difference stencils and the shock filter with small results worked out by hand, and
 * the bilateral filter with a slow sum over each pixel's window. The expected values include
 * border pixels, where each stencil has a rule of its own. Two of the calls write onto their own
 * input.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "deblur/engine/image/edgeFilters.h"
#include "deblur/engine/image/stencils.h"
#include "tests/support/EngineImages.h"

namespace ZanthDeblur {
namespace {

using namespace Testing;

// The window is cut off at the image's edges and the sum divided by the weights actually used. The
// centre pixel weighs exp(0) = 1, so the divisor is at least 1.
float DirectBilateral(const matrix& image, int r, int c, double spatialSigma, double rangeSigma, int radius) {
    double sum = 0;
    double total = 0;
    for (int y = std::max(0, r - radius); y <= std::min(image.rows - 1, r + radius); ++y) {
        for (int x = std::max(0, c - radius); x <= std::min(image.cols - 1, c + radius); ++x) {
            const double distance = std::hypot(x - c, y - r) / spatialSigma;
            const double difference = (image(y, x) - image(r, c)) / rangeSigma;
            const double weight = std::exp(-0.5 * (distance * distance + difference * difference));
            sum += weight * image(y, x);
            total += weight;
        }
    }
    return static_cast<float>(sum / total);
}

TEST(BilateralFilter, EqualsTheDirectWeightedMean) {
    const struct {
        pixelSize size;
        float rangeSigma;
        int radius;
    } cases[] = {{{21, 65}, 0.5f, 2}, {{21, 65}, 0.01f, 2}, {{2, 3}, 0.3f, 3}, {{5, 5}, 0.3f, 0}};
    // In the 2 × 3 image with radius 3 every window reaches past all the edges; radius 0 leaves
    // just the pixel itself.
    for (const auto& [size, rangeSigma, radius] : cases) {
        const matrix image = RandomImage(size.height, size.width);
        const matrix expected(size);
        for (int pixel = 0; pixel < size.width * size.height; ++pixel) {
            expected.data[pixel] =
                DirectBilateral(image, pixel / size.width, pixel % size.width, 2, rangeSigma, radius);
        }
        // Filled with other noise, so that a pixel the filter skips shows up.
        const matrix filtered = RandomImage(size.height, size.width, 2);
        bilateralFilter(image, filtered, 2, rangeSigma, radius);
        EXPECT_TRUE(ImagesNear(filtered, expected, 2e-6f));
    }
}

// The release build has no assertions to refuse with.
#ifndef NDEBUG
TEST(BilateralFilter, RefusesARangeDeviationWhoseSquareVanishes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const matrix image = RandomImage(5, 5);
    // 1e-23 squared is 1e-46, which rounds to zero as a float, so its reciprocal is not finite.
    EXPECT_DEATH(bilateralFilter(image, matrix(5, 5), 2, 1e-23f, 2), "isfinite");
}
#endif

TEST(ShockFilter, SteepensAnEdgeByTheUnhalvedDifferences) {
    const matrix edge = MatrixOf({{0, 0, 1, 4, 7, 8, 8}, {0, 0, 1, 4, 7, 8, 8}, {0, 0, 1, 4, 7, 8, 8}});
    // A pixel moves by a quarter of its neighbours' difference, away from the middle of the edge:
    // 1 - (4 - 0) / 4 = 0 and 7 + (8 - 4) / 4 = 8. The 4 has no curvature, 1 + 7 - 2 × 4 = 0, and
    // stays.
    shockFilter(edge, edge, 0.5f);
    EXPECT_TRUE(ImagesNear(edge.rowView(2), MatrixOf({{0, -0.25f, 0, 4, 8, 8.25f, 8}}), 0));
}

TEST(Stencils, ForwardDifferencesEndInZero) {
    const matrix image = MatrixOf({{1, 4, 9}, {2, 2, 2}});
    const matrix out(image.size());
    forwardDifferenceX(image, out);
    EXPECT_TRUE(ImagesNear(out, MatrixOf({{3, 5, 0}, {0, 0, 0}}), 0));
    forwardDifferenceY(image, out);
    EXPECT_TRUE(ImagesNear(out, MatrixOf({{1, -2, -7}, {0, 0, 0}}), 0));
}

TEST(Stencils, TheLaplacianHasAZeroOrAReflectingBorder) {
    const matrix image = MatrixOf({{2, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    const matrix out(image.size());
    applyLaplacian(image, out, laplacianBorder::kZero);
    // The corner gives 4 × 2 - 1 - 1 = 6 with zeros beyond the border. Reflecting repeats the edge
    // pixel there, which takes off 2 twice more and leaves 2.
    EXPECT_TRUE(ImagesNear(out, MatrixOf({{6, 0, 2}, {0, 0, 1}, {2, 1, 2}}), 0));
    applyLaplacian(image, out, laplacianBorder::kReflect);
    EXPECT_TRUE(ImagesNear(out, MatrixOf({{2, -1, 0}, {-1, 0, 0}, {0, 0, 0}}), 0));
}

TEST(Stencils, BoxSumsAreClippedToTheImage) {
    const matrix ones(3, 5, 1);
    const matrix out(ones.size());
    boxSum(ones, out, 1);
    EXPECT_TRUE(ImagesNear(out, MatrixOf({{4, 6, 6, 6, 4}, {6, 9, 9, 9, 6}, {4, 6, 6, 6, 4}}), 0));
    // The radii are vertical, then horizontal: with 0 and 3 the first pixel sees itself and three
    // to its right, 4 in all.
    boxSum(ones, ones, 0, 3);
    EXPECT_TRUE(ImagesNear(ones.rowView(1), MatrixOf({{4, 5, 5, 5, 4}}), 0));
}

}  // namespace
}  // namespace ZanthDeblur

/*
 * Pins down the matrix type and the helpers built on it: shared pixel blocks and their pool, the
 * parallel loop, arithmetic on strided views, resampling, and the measures that judge a kernel.
 * Expected values are small enough to work out by hand, and many cases sit on an edge such as NaN,
 * a tie or a size that overflows.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <limits>
#include <new>
#include <stdexcept>

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/gaussian.h"
#include "deblur/engine/image/measures.h"
#include "deblur/engine/image/parallel.h"
#include "deblur/engine/image/resample.h"
#include "tests/support/EngineImages.h"

namespace ZanthDeblur {
namespace {

using namespace Testing;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Matrix, ViewsWriteThroughAndOutliveTheirParent) {
    matrix parent(10, 10, 0);
    const matrix view = parent.subView(2, 3, 4, 5);
    view.fill(1);
    EXPECT_EQ(sumAbs(parent), 20);
    EXPECT_EQ(parent(5, 7), 1);

    // allocate gives the parent another block; the old one lives on in the view, which would
    // otherwise sum to 20 × 7 = 140.
    parent.allocate(10, 10, 7);
    EXPECT_EQ(sumAbs(view), 20);
}

TEST(Matrix, AnImpossibleSizeIsOutOfMemory) {
    EXPECT_THROW(matrix(-1, 5), std::bad_alloc);
    EXPECT_THROW(matrix(1 << 16, 1 << 16), std::bad_alloc);
}

TEST(Matrix, LargeArraysAreReusedButNeverWhileInUse) {
    // Blocks left by earlier tests could otherwise be handed out and spoil the address
    // comparisons.
    releasePooledPixels();
    matrix first(300, 300);
    const float* const address = first.data;
    matrix view = first.rowView(7);
    first.release();
    const matrix second(300, 300);
    EXPECT_NE(second.data, address);
    view.release();
    // The block returns to the pool only now that the view has let go of it too, and 300 × 290
    // pixels fit into the space of 300 × 300.
    EXPECT_EQ(matrix(300, 290).data, address);
}

TEST(Parallel, LoopsCoverTheirRangeOnceAndPassExceptionsOn) {
    std::vector<std::atomic<int>> visits(1000);
    parallelFor(1000, 1 << 20, [&](int begin, int end) {
        std::for_each(visits.begin() + begin, visits.begin() + end, [](std::atomic<int>& count) { ++count; });
    });
    EXPECT_EQ(std::count(visits.begin(), visits.end(), 1), 1000);
    EXPECT_THROW(parallelFor(8, 1 << 20, [](int, int) { throw std::bad_alloc(); }), std::bad_alloc);
}

TEST(Parallel, AThreadCountBelowOneChangesNothing) {
    const ScopedThreadCount threads(1);
    setMathThreadCount(0);
    setMathThreadCount(-3);
    EXPECT_EQ(mathThreadCount(), 1);
}

TEST(Arithmetic, TheLargestMagnitudeKeepsItsSign) {
    // The 9 lies just outside the view, so reading before its start would show. Of -3 and 3, equal
    // in magnitude, the first wins.
    const matrix values = MatrixOf({{9, 1, -3, 2, 3}}).subView(0, 1, 1, 4);
    EXPECT_EQ(maxAbs(values), -3);
    // Dividing by -3 rather than 3 turns the signs round: -3 becomes 1 and 3 becomes -1.
    normalizeKernel(values, values, kernelNorm::kMaxAbs);
    EXPECT_TRUE(ImagesNear(values, MatrixOf({{-1 / 3.0f, 1, -2 / 3.0f, -1}}), 1e-6f));
    // For float, min() is the smallest positive normal value. Neither -1 nor NaN exceeds it, so it
    // is what comes back.
    EXPECT_EQ(maxValue(MatrixOf({{-1, kNaN}})), std::numeric_limits<float>::min());
}

TEST(Arithmetic, SumsAndRearrangementsHonourStrides) {
    // The nines belong to the parent only; taking the view's width for the stride would mix them
    // in.
    const matrix source = MatrixOf({{1, 2, 3, 9}, {4, 5, 6, 9}}).subView(0, 0, 2, 3);
    const matrix out = RandomImage(2, 3);
    sumRows(source, out);
    EXPECT_TRUE(ImagesNear(out, MatrixOf({{6, 0, 0}, {15, 0, 0}}), 0));
    sumColumns(source, out);
    EXPECT_TRUE(ImagesNear(out, MatrixOf({{5, 7, 9}, {0, 0, 0}}), 0));
    flipLeftRight(source, out);
    EXPECT_TRUE(ImagesNear(out, MatrixOf({{3, 2, 1}, {6, 5, 4}}), 0));
    addMatrices(out, source, out);
    divideMatrices(out, MatrixOf({{1, 2, 4}, {1, 2, 5}}), out);
    EXPECT_TRUE(ImagesNear(out, MatrixOf({{4, 2, 1}, {10, 5, 2}}), 0));
    signMatrix(MatrixOf({{-0.5f, 0, 2}, {kNaN, -0.0f, 1}}), out);
    EXPECT_TRUE(ImagesNear(out, MatrixOf({{-1, 0, 1}, {0, 0, 1}}), 0));
    EXPECT_TRUE(ImagesNear(transposed(source), MatrixOf({{1, 4}, {2, 5}, {3, 6}}), 0));
    EXPECT_EQ(dotProduct(source, source), 91);
}

TEST(Resample, ShrinksByAreaAndEnlargesBetweenPixelCentres) {
    // Shrinking 3 pixels to 2 gives each an area of 1.5: (3 + 6 / 2) / 1.5 = 4. Enlarging 2 to 4
    // puts the new centres at -0.25, 0.25, 0.75 and 1.25, where the outer two take the edge
    // values.
    const struct {
        matrix source;
        matrix expected;
    } cases[] = {
        {MatrixOf({{3, 6, 12}}), MatrixOf({{4, 10}})},
        {MatrixOf({{0, 4}}), MatrixOf({{0, 1, 3, 4}})},
        {MatrixOf({{0, 4}, {2, 6}, {4, 8}, {6, 10}}), MatrixOf({{1, 2, 4, 5}, {5, 6, 8, 9}})},
        {MatrixOf({{1, 3, 5, 7}, {3, 5, 7, 9}}), MatrixOf({{3, 7}})},
        {MatrixOf({{1, 2}}), MatrixOf({{1, 2}})},
    };
    for (const auto& [source, expected] : cases) {
        EXPECT_TRUE(ImagesNear(resized(source, expected.size()), expected, 1e-5f));
        // Turning source and result sends the same numbers through the other direction.
        const matrix turned = transposed(expected);
        EXPECT_TRUE(ImagesNear(resized(transposed(source), turned.size()), turned, 1e-5f));
    }
}

TEST(Resample, MarginsAndWindowsTakeAConstantOrTheNearestEdge) {
    const matrix source = MatrixOf({{1, 2}, {3, 4}});
    EXPECT_TRUE(ImagesNear(padMatrix(source, {.top = 1, .right = 1}, padMode::kConstant, 9),
                           MatrixOf({{9, 9, 9}, {1, 2, 9}, {3, 4, 9}}), 0));
    EXPECT_TRUE(ImagesNear(padMatrix(source, {1, 1, 1, 1}, padMode::kReplicate),
                           MatrixOf({{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}}), 0));
    const matrix window(1, 3);
    // The window is centred on x = 0.25, y = 0.5. Its middle pixel is 2 + 0.25 × (3 - 2); the
    // neighbours at -0.75 and 1.25 take the edge values 2 and 3.
    extractWindowBilinear(source, window, 0.25f, 0.5f);
    EXPECT_TRUE(ImagesNear(window, MatrixOf({{2, 2.25f, 3}}), 1e-6f));
}

TEST(Gaussian, HasADeviationPerDirectionAndAnEarlyCentreWhenEven) {
    const matrix kernel(4, 4);
    gaussianKernel(kernel, 1, 2);
    EXPECT_NEAR(sumAbs(kernel), 1, 1e-6);
    // The centre of 4 is index (4 - 1) / 2 = 1. One row away at deviation 1 and two columns away
    // at deviation 2 both give exp(-0.5) = 0.60653.
    EXPECT_NEAR(kernel(2, 1) / kernel(1, 1), 0.60653, 1e-5);
    EXPECT_NEAR(kernel(1, 3) / kernel(1, 1), 0.60653, 1e-5);
}

TEST(Measures, EmptyAndWidelySmearedKernelsAreImplausible) {
    // An even spread over 15 × 15 scores 225^(1/4) = 3.873 and is refused below, while one over 11
    // × 11 still passes.
    EXPECT_NEAR(kernelSparsity(matrix(15, 15, 1 / 225.0f)), 3.873, 1e-3);
    EXPECT_FALSE(isKernelPlausible(matrix(15, 15, 1 / 225.0f)));
    EXPECT_TRUE(isKernelPlausible(matrix(11, 11, 1 / 121.0f)));
    EXPECT_FALSE(isKernelPlausible(matrix(11, 11, 0)));
    EXPECT_FALSE(isKernelPlausible(matrix(3, 3, kNaN)));
}

TEST(Measures, ThresholdsDistancesAndGradientEnergy) {
    const matrix values = MatrixOf({{0.05f, 0.0500001f, kNaN}});
    // A value equal to the threshold is cleared as well, and so is NaN.
    thresholdKernel(values, values, 0.05f);
    EXPECT_TRUE(ImagesNear(values, MatrixOf({{0, 0.0500001f, 0}}), 0));
    EXPECT_NEAR(compareKernels(matrix(2, 4, 5), MatrixOf({{1, 0}})), 0.25, 1e-7);
    // The steps from the top left pixel, 0.5 to the right and 0.25 down, count as 1 / 0.5 and 1 /
    // 0.25; the 9 plays no part.
    EXPECT_DOUBLE_EQ(gradientEnergy(MatrixOf({{0, 0.5f}, {0.25f, 9}})), 2 + 4);
    EXPECT_THAT(gradientEnergy(matrix(3, 3, 1)), testing::IsNan());
}

}  // namespace
}  // namespace ZanthDeblur

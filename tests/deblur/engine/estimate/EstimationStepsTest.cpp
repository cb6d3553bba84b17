/*
 * Checks the steps of blind kernel estimation one at a time: the pyramid of sizes, the masking of
 * unusable pixels, the prediction of sharp edges, and the solvers for the kernel and the latent
 * image. The solvers are tested on a small periodic picture blurred exactly in the Fourier domain,
 * so both the true kernel and the true image are known. Edge prediction carries its threshold and
 * mask in a state object from call to call, which is why its tests look at the state as well as
 * the gradients.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "deblur/engine/estimate/edgePrediction.h"
#include "deblur/engine/estimate/estimationPyramid.h"
#include "deblur/engine/estimate/kernelSolver.h"
#include "deblur/engine/estimate/latentSolver.h"
#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/convolution.h"
#include "deblur/engine/image/fft.h"
#include "deblur/engine/image/stencils.h"
#include "tests/support/EngineImages.h"

namespace ZanthDeblur {
namespace {

using namespace Testing;

std::vector<int> LevelWidths(int side, int skippedSteps) {
    std::vector<int> widths;
    for (const pixelSize size : computePyramidSizes({side, side}, kPyramidFactor, 3, skippedSteps)) {
        widths.push_back(size.width);
    }
    return widths;
}

TEST(Pyramid, SizesAreOddDistinctAndNeverRunOut) {
    using testing::ElementsAre;
    EXPECT_THAT(LevelWidths(3, 0), ElementsAre(3));
    EXPECT_THAT(LevelWidths(11, 0), ElementsAre(3, 5, 9, 11));
    EXPECT_THAT(LevelWidths(31, 0), ElementsAre(3, 5, 9, 11, 15, 23, 31));
    EXPECT_THAT(LevelWidths(199, 0), ElementsAre(3, 5, 7, 9, 13, 19, 25, 35, 51, 71, 99, 141, 199));
    // Skipped steps drop the finest levels, here the 31. Skipping more than there are still leaves
    // the coarsest level.
    EXPECT_THAT(LevelWidths(31, 1), ElementsAre(3, 5, 9, 11, 15, 23));
    EXPECT_THAT(LevelWidths(31, 10), ElementsAre(3));
}

TEST(Pyramid, LevelsScaleTheNoiseAndGuardTheLastThree) {
    const matrix patch = RandomImage(93, 124);
    const estimationPyramid noisy(patch, {}, {31, 31}, {.noiseKind = sourceNoise::kAuto, .measuredNoise = 0.05f});
    // The patch shrinks with the kernel: 124 * 3 / 31 = 12 wide and 93 * 3 / 31 = 9 high.
    EXPECT_EQ(noisy.refinementLevel(0).image.size(), (pixelSize{12, 9}));
    // The measured 0.05 selects the high noise setting, which is then scaled by the square root of
    // the level's kernel size over the full one. A kernel of 31 has seven levels, so the guarded
    // ones are 4, 5 and 6; low noise guards none, not even level 6.
    EXPECT_NEAR(noisy.refinementLevel(0).noise, kHighNoise * std::sqrt(3 / 31.0), 1e-7);
    EXPECT_FALSE(noisy.refinementLevel(3).guarded);
    EXPECT_TRUE(noisy.refinementLevel(4).guarded);
    EXPECT_FALSE(estimationPyramid(patch, {}, {31, 31}, {.noiseKind = sourceNoise::kLow}).refinementLevel(6).guarded);
}

TEST(Pyramid, AMaskedPixelSilencesAndBlursItsSurroundingsAcrossTheBorder) {
    const matrix patch = RandomImage(60, 60);
    const byteMatrix mask(60, 60, 0);
    mask(30, 0) = 1;
    const matrix weights(patch.size());
    const matrix image(patch.size());
    prepareMaskedPatch(mask, patch, {15, 15}, weights, image);
    EXPECT_NEAR(weights(30, 0), 0, 1e-5);
    // Column 59 is next to column 0 when the patch wraps round, so the masked pixel silences it
    // too.
    EXPECT_LT(weights(30, 59), 0.05);
    EXPECT_NEAR(image(30, 0), 0.5, 0.1);
    // Columns 7 and 53 are both 7 steps from the masked column, one to the right and one to the
    // left across the border. From there inwards nothing may change.
    EXPECT_TRUE(ImagesNear(weights.subView(0, 7, 60, 47), matrix(60, 47, 1), 1e-5f));
    EXPECT_TRUE(ImagesNear(image.subView(0, 7, 60, 47), patch.subView(0, 7, 60, 47), 1e-5f));
}

// A periodic image, its gradients, and its exact blur.
class Solvers : public testing::TestWithParam<derivativeOrder> {
protected:
    void SetUp() override {
        // Wrapping differences match the Fourier transform, which treats the picture as periodic,
        // so the relation between gradients and blur is exact at the borders too.
        circularDifferenceX(sharp_, gradX_);
        circularDifferenceY(sharp_, gradY_);
        // Until this line the spectrum is that of the sharp picture; the blur is applied in place,
        // so it must come before the solver's setup.
        multiplySpectra(blurred_, kernelSpectrum(kernel_, size_), blurred_);
        solver_.setUp(blurred_, size_, kernel_.size(), GetParam());
        solver_.setPrediction(gradX_, gradY_, {});
    }

    const pixelSize size_{48, 35};
    const matrix sharp_ = RandomImage(35, 48);
    // The kernel sums to 1 and is lopsided, so a flipped or shifted answer shows. Its centre of
    // 0.6 outweighs the other 0.4, which keeps the size of its spectrum at 0.2 or more, and the
    // blur can be undone without dividing by almost nothing.
    const matrix kernel_ = MatrixOf({{0, 0.1f, 0, 0, 0}, {0, 0, 0.6f, 0.2f, 0}, {0, 0, 0, 0, 0.1f}});
    const matrix gradX_{size_};
    const matrix gradY_{size_};
    // Members are initialised in the order they are declared, so the sharp picture must stay above
    // this line.
    const complexMatrix blurred_ = spectrumOf(sharp_);
    kernelSolver solver_;
};

TEST_P(Solvers, TheLatentSolverUndoesAKnownBlur) {
    latentSolver solver;
    solver.setUp(blurred_, size_, GetParam());
    // The result is smaller than the 48 by 35 transform and receives its top left part.
    const matrix latent(30, 40);
    solver.solve(latent, kernel_, 0, {});
    EXPECT_TRUE(ImagesNear(latent, sharp_.subView(0, 0, 30, 40), 1e-5f));
}

TEST_P(Solvers, TheKernelSolverFindsTheBlurFromTrueGradients) {
    const matrix kernel(3, 5, 0);
    solver_.solve(kernel, {});
    EXPECT_TRUE(ImagesNear(kernel, kernel_, 2e-3f));
}

// The solver works on values no larger than the kernel needs. This test builds the same result
// from spectra of the full image, then adds the two penalties as the solver should.
TEST_P(Solvers, TheSmallOperatorEqualsTheOneAtTheImagesSize) {
    const matrix x = RandomImage(3, 5, 2);
    const kernelPenalties penalties{300, 200, RandomImage(3, 5, 3)};

    const complexMatrix spectrum = kernelSpectrum(x, size_);
    const complexMatrix px = spectrumOf(gradX_);
    const complexMatrix py = spectrumOf(gradY_);
    const differenceSpectra d(size_);
    for (int i = 0; i < px.rows * px.cols; ++i) {
        // The flat index splits into a column, i % cols, and a row, i / cols. The difference
        // spectra are a single row and a single column.
        const complexFloat dx = d.x(0, i % px.cols);
        const complexFloat dy = d.y(i / px.cols, 0);
        const float first = power(px.data[i]) + power(py.data[i]);
        // The second derivatives are xx, yy and xy, each formed by differencing a gradient again.
        // They join the first derivatives with half their weight, 12.5 against 25.
        const float second = power(dx * px.data[i]) + power(dy * py.data[i]) + power(dx * py.data[i]);
        spectrum.data[i] =
            spectrum.data[i] * (GetParam() == derivativeOrder::kFirst ? first : 25 * first + 12.5f * second);
    }
    const matrix expected(x.size());
    const matrix term(x.size());
    kernelFromSpectrum(spectrum, expected, size_);
    multiplyMatricesScaled(x, penalties.weights, term, penalties.value);
    addMatrices(expected, term, expected);
    applyLaplacian(x, term, laplacianBorder::kZero);
    linearCombination(expected, 1, term, penalties.smoothness, expected);

    const matrix actual(x.size());
    solver_.applyOperator(x, actual, penalties);
    EXPECT_TRUE(ImagesNear(actual, expected, 2e-6f * maxValue(expected)));
}

// The release build has no assertions to refuse with.
#ifndef NDEBUG
TEST(KernelSolver, RefusesATransformThatCannotHoldTheKernelsLags) {
    // This style starts the test program afresh for the death check instead of just forking, which
    // matters when threads may already be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    kernelSolver solver;
    const complexMatrix blurred = spectrumOf(RandomImage(9, 8));
    // Two pixels of a 5-wide kernel lie up to 4 apart either way, which makes 9 lags. The height
    // of 9 holds them and the width of 8 does not, so the message must name the width.
    EXPECT_DEATH(solver.setUp(blurred, {8, 9}, {5, 5}, derivativeOrder::kFirst), "lags.width");
}
#endif

INSTANTIATE_TEST_SUITE_P(, Solvers, testing::Values(derivativeOrder::kFirst, derivativeOrder::kSecond));

TEST(KernelSolver, CleanUpDropsFaintValuesAndReplacesAVanishedKernel) {
    const matrix kernel = MatrixOf({{-1, 0.15f, 3, 1, 0}});
    kernelSolver::cleanUp(kernel);
    // The negative value and 0.15, a twentieth of the peak, are set to 0. The remaining 3 and 1
    // are divided by their sum of 4.
    EXPECT_TRUE(ImagesNear(kernel, MatrixOf({{0, 0, 0.75f, 0.25f, 0}}), 1e-7f));
    kernel.fill(std::nanf(""));
    kernelSolver::cleanUp(kernel);
    // A kernel of NaN has no usable sum, so a narrow centred Gaussian with a sum of 1 replaces it
    // and estimation can go on.
    EXPECT_TRUE(ImagesNear(kernel, MatrixOf({{0.0003f, 0.1065f, 0.7866f, 0.1065f, 0.0003f}}), 1e-4f));
}

TEST(KernelSolver, RecentringShiftsByWholePixelsAndLosesWhatFallsOut) {
    const matrix kernel = MatrixOf({{0.1f, 0, 0, 0.4f, 0.5f}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
    kernelSolver::recentre(kernel);
    // The centre of mass is at column 0 * 0.1 + 3 * 0.4 + 4 * 0.5 = 3.2 in row 0, and the middle
    // is column 2, row 1. The kernel moves one column left and one row down; the 0.1 falls out and
    // the rest is not scaled up to replace it.
    EXPECT_TRUE(ImagesNear(kernel, MatrixOf({{0, 0, 0, 0, 0}, {0, 0, 0.4f, 0.5f, 0}, {0, 0, 0, 0, 0}}), 0));
}

TEST(EdgePrediction, TheThresholdLeavesEnoughPixelsInEveryOrientation) {
    // Two pixels for each of the four sectors, at or near their borders and in both half planes.
    const matrix gradX = MatrixOf({{1, -1, 1, -0.1f, 0, 0.9f, -1, -1}});
    const matrix gradY = MatrixOf({{0, -0.9f, 1, -1, -1, -1, 1, 0}});
    const matrix magnitude = MatrixOf({{1, 0.6f, 0.9f, 0.5f, 0.8f, 0.3f, 0.7f, 0.4f}});
    // The strongest pixels of the four sectors are 1, 0.9, 0.8 and 0.7, so the weakest of them
    // sets the threshold. Asking for two per sector lowers it to the weakest second one, 0.3, and
    // asking for three, which no sector has, gives 0.
    EXPECT_NEAR(selectEdgeThreshold(gradX, gradY, magnitude, 4, 1, 0), 0.7, 1e-4);
    EXPECT_NEAR(selectEdgeThreshold(gradX, gradY, magnitude, 4, 2, 0), 0.3, 1e-4);
    EXPECT_NEAR(selectEdgeThreshold(gradX, gradY, magnitude, 4, 1, 0.5f), 0.5, 1e-4);
    EXPECT_EQ(selectEdgeThreshold(gradX, gradY, magnitude, 4, 3, 0), 0);
}

TEST(EdgePrediction, TheKeptEdgesOnlyGrowWhileTheThresholdFalls) {
    const matrix latent = resized(RandomImage(20, 20), {60, 60});
    const matrix gradX(latent.size());
    const matrix gradY(latent.size());
    predictionState state{.edgeWeights = matrix(60, 60, 1), .kernelSize = {9, 9}};
    predictEdges(state, latent, gradX, gradY);
    const predictionState first = state;
    const float suppressed = sumAbs(state.suppressedMask);
    // At least 18 of the 3600 pixels are kept for each of four orientations, 72 in all, yet more
    // than 3000 must be suppressed.
    EXPECT_GE(3600 - suppressed, 4 * 18);
    EXPECT_GT(suppressed, 3000);
    EXPECT_EQ(dotProduct(gradX, state.suppressedMask), 0);
    EXPECT_FLOAT_EQ(state.rangeSigma, 0.45f);

    // A flat image offers no edges of its own, so an unchanged count shows that pixels kept
    // earlier stay kept.
    predictEdges(state, matrix(60, 60, 0.5f), gradX, gradY);
    EXPECT_EQ(sumAbs(state.suppressedMask), suppressed);
    EXPECT_FLOAT_EQ(state.edgeThreshold, first.edgeThreshold * 0.9f);
}

TEST(EdgePrediction, AFlatImageKeepsEveryPixelAndRaisesTheThresholdToItsFloor) {
    const matrix gradX(9, 9);
    const matrix gradY(9, 9);
    predictionState state{.edgeWeights = matrix(9, 9, 1), .kernelSize = {3, 3}};
    predictEdges(state, matrix(9, 9, 0.5f), gradX, gradY);
    EXPECT_EQ(sumAbs(state.suppressedMask), 0);
    // The floor applies after the mask is made. Had 0.1 been used in this call, the zero gradients
    // would all have been suppressed.
    EXPECT_EQ(state.edgeThreshold, 0.1f);
}

}  // namespace
}  // namespace ZanthDeblur

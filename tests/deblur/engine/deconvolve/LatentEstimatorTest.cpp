/*
 * Runs the Wiener and the hyper-Laplacian estimator through the same cases, then checks the pieces
 * they are built on. Kernels are loaded first and planes are restored afterwards, tile by tile,
 * with neighbouring kernel regions blended where they meet. Expected results come from properties
 * that must hold, such as a flat plane staying flat, or from a slow whole-image solve written
 * here. A tolerance of 0 means that the results must agree exactly.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <numeric>

#include "deblur/engine/deconvolve/hyperLaplacianTableCache.h"
#include "deblur/engine/deconvolve/latentEstimatorFastHyperLaplacian.h"
#include "deblur/engine/deconvolve/latentEstimatorWiener.h"
#include "deblur/engine/deconvolve/regionBlending.h"
#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/convolution.h"
#include "deblur/engine/image/fft.h"
#include "tests/support/EngineImages.h"
#include "tests/support/Paths.h"

namespace ZanthDeblur {
namespace {

using namespace Testing;

using Records = std::vector<kernelRecord>;

// The cache is built on first use and lives until the program ends, so the fixtures share one set
// of tables and the reference given to an estimator stays valid.
hyperLaplacianTableCache& Tables() {
    static hyperLaplacianTableCache cache("");
    return cache;
}

class BothKinds : public testing::Test {
protected:
    // Both estimators belong to the fixture, and a second call replaces the kernels in both. A
    // result for the earlier kernels must therefore be computed before the next call, as the
    // blending test does. Index 0 is the Wiener estimator.
    std::array<latentEstimator*, 2> Using(const Records& records, float scale = 1) {
        wiener_.setKernels(records, scale);
        hyperLaplacian_.setKernels(records, scale);
        return {&wiener_, &hyperLaplacian_};
    }

    latentEstimatorWiener wiener_;
    latentEstimatorFastHyperLaplacian hyperLaplacian_{Tables()};
};

TEST_F(BothKinds, RestoreAPhotographAtEveryDepthButNotWithTheKernelTurnedRound) {
    const ShakenPhotograph photograph = ShakePhotograph("camera", kShakes[0]);
    for (const latentEstimator* estimator : Using({{photograph.kernel}})) {
        for (const int depth : {8, 16, 32}) {
            EXPECT_GT(Gain(photograph, Deconvolved(*estimator, photograph.blurred, depth)), 4) << depth;
        }
    }
    // The turned kernel must make the picture worse than the blurred one. This catches a solver
    // that mixes up convolution and correlation, which a symmetric kernel would hide.
    for (const latentEstimator* estimator : Using({{TurnedRound(photograph.kernel)}})) {
        EXPECT_LT(Gain(photograph, Deconvolved(*estimator, photograph.blurred)), 0);
    }
}

TEST_F(BothKinds, GiveTheSameBitsAtAnyThreadCount) {
    const Picture picture{RandomImage(330, 401, 1), RandomImage(330, 401, 2), RandomImage(330, 401, 3)};
    for (const latentEstimator* estimator :
         Using({{ShakeKernel(kShakes[0]), {0, 0, 100, 100}}, {ShakeKernel(kShakes[1]), {200, 200, 300, 300}}})) {
        const Picture parallel = Deconvolved(*estimator, picture, 32);
        // The limit is set after the first run and ends with the loop body, so the next
        // estimator's parallel run has the normal thread count again.
        const ScopedThreadCount threads(1);
        const Picture serial = Deconvolved(*estimator, picture, 32);
        for (std::size_t plane = 0; plane < picture.size(); ++plane) {
            EXPECT_TRUE(ImagesNear(parallel[plane], serial[plane], 0));
        }
    }
}

TEST_F(BothKinds, KeepAFlatPlanesLevelEvenWhenTheKernelShrinksToOnePixel) {
    const matrix flat(32, 32, 0.4f);
    // A kernel that sums to 1 leaves a constant plane unchanged, and so must its inverse. The
    // level would drift if a kernel were not normalised again after shrinking.
    for (const float scale : {1.0f, 0.4f, 0.04f, 0.01f}) {
        for (const latentEstimator* estimator : Using({{ShakeKernel(kShakes[2])}}, scale)) {
            EXPECT_TRUE(ImagesNear(Deconvolved(*estimator, {flat}, 32)[0], flat, 1e-4f)) << scale;
        }
    }
}

TEST_F(BothKinds, LeaveThePictureAloneWhenThereIsNothingToSolve) {
    // The three cases are no kernel at all, a kernel of zeros, and a plane just two rows high.
    // With suppression at 0, dividing by the zero kernel's spectrum would have nothing to keep the
    // divisor from 0 at the constant term.
    const struct {
        Records records;
        matrix image;
    } cases[] = {
        {{}, RandomImage(20, 20)},
        {{{.kernel = matrix(5, 5, 0), .artifactSuppression = 0}}, RandomImage(20, 20)},
        {{{ShakeKernel(kShakes[0])}}, RandomImage(2, 40)},
    };
    for (const auto& [records, image] : cases) {
        for (const latentEstimator* estimator : Using(records)) {
            EXPECT_TRUE(ImagesNear(Deconvolved(*estimator, {image}, 32)[0], image, 0));
        }
    }
}

TEST_F(BothKinds, ASampleThatIsNotFiniteDoesNotSpoilItsTile) {
    constexpr int kSide = 64;
    constexpr int kRowBytes = kSide * sizeof(float);
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (const latentEstimator* estimator : Using({{ShakeKernel(kShakes[0])}})) {
        const auto deconvolvedWith = [estimator](float sample) {
            const matrix source(kSide, kSide, 0.4f);
            source(30, 20) = sample;
            matrix result(kSide, kSide);
            // The tile reads and writes the matrices' own memory, so the row size in bytes must
            // match rows packed without gaps: 64 * 4 = 256.
            estimator->run({source.data, result.data, {0, 0, kSide, kSide}, 1, kRowBytes, kRowBytes, 32});
            return result;
        };
        // On reading, NaN and minus infinity count as 0 and plus infinity as 1. One such sample
        // would otherwise reach the whole tile through the Fourier transform. A finite 3 is not
        // clamped on input, as the last check shows.
        EXPECT_TRUE(ImagesNear(deconvolvedWith(std::nanf("")), deconvolvedWith(0), 0));
        EXPECT_TRUE(ImagesNear(deconvolvedWith(-kInfinity), deconvolvedWith(0), 0));
        EXPECT_TRUE(ImagesNear(deconvolvedWith(kInfinity), deconvolvedWith(1), 0));
        EXPECT_FALSE(ImagesNear(deconvolvedWith(3), deconvolvedWith(1), 0));
    }
}

TEST_F(BothKinds, ScaleKernelsAndRegionsByTruncation) {
    const matrix kernel(31, 31, -2);
    const kernelRecord scaled = Using({{kernel, {100, 40, 301, 241}}}, 0.5f)[0]->records().front();
    // Half of 31 is 15.5, cut to 15, and the region's 301 and 241 become 150 and 120. Normalising
    // divides by the sum of absolute values, so a uniform negative kernel keeps its sign: 225
    // entries of -1/225.
    EXPECT_TRUE(ImagesNear(scaled.kernel, matrix(15, 15, -1 / 225.0f), 1e-7f));
    EXPECT_EQ(scaled.region, (kernelRegion{50, 20, 150, 120}));
    EXPECT_EQ(kernel(0, 0), -2);
}

TEST_F(BothKinds, BlendTwoKernelsAcrossTheLineBetweenTheirRegions) {
    const kernelRecord left{ShakeKernel(kShakes[0]), {1000, 500, 1100, 540}};
    // A kernel of zeros leaves the picture as it is, so the right region contributes the plain
    // input. The blend can then be predicted from one restored picture and the original.
    const kernelRecord right{matrix(31, 31, 0), {1100, 500, 1200, 540}};
    const matrix image = RandomImage(41, 201);
    // Low contrast around 0.5 keeps the samples away from 0 and 1, where clamping on output would
    // break the linear mix checked below.
    scaleMatrix(image, image, 0.02f);
    addMatrices(image, matrix(41, 201, 0.5f), image);
    const matrix alone = Deconvolved(*Using({left})[0], {image}, 32)[0];
    const matrix blended = Deconvolved(*Using({left, right})[0], {image}, 32, {1000, 500})[0];
    // The tile starts at 1000, so column 100 lies on the border at 1100 and both kernels count
    // half. The left share is complete at column 89 and gone at 111.
    for (const auto& [x, share] : {std::pair{89, 1.0}, {90, 0.99966}, {100, 0.5}, {110, 0.00034}, {111, 0.0}}) {
        EXPECT_NEAR(pairWeight({1000 + x, 520}, left, right), share, 1e-5);
        EXPECT_NEAR(blended(20, x), share * alone(20, x) + (1 - share) * image(20, x), 2e-7);
    }
}

TEST(RegionBlending, OnlyKernelsThatReachARectangleAreSolved) {
    const Records records{{{}, {0, 0, 100, 100}}, {{}, {100, 0, 200, 100}}, {{}, {0, 900, 100, 1000}}};
    EXPECT_THAT(selectActiveKernels(records, {0, 50, 90, 1}), testing::ElementsAre(0));
    // Kernel regions give left, top, right and bottom, whereas the rectangle gives x, y, width and
    // height. A width of 91 takes in column 90, which lies 10 pixels before the second region and
    // is the first column where that kernel has weight; a width of 90 stops just short.
    EXPECT_THAT(selectActiveKernels(records, {0, 50, 91, 1}), testing::ElementsAre(0, 1));
    EXPECT_THAT(selectActiveKernels(records, {0, 800, 300, 100}), testing::ElementsAre(2));
}

TEST(Wiener, AnIdentityKernelChangesAnEightBitSampleByOneLevelAtMost) {
    const Picture picture = Blurred({RandomImage(40, 50)}, matrix(1, 1, 1));
    latentEstimatorWiener wiener;
    // The single 3 is normalised to 1, which makes this an identity kernel.
    wiener.setKernels(Records{{MatrixOf({{0, 0, 0}, {0, 3, 0}, {0, 0, 0}})}}, 1);
    EXPECT_TRUE(ImagesNear(Deconvolved(wiener, picture)[0], picture[0], 1.01f / 255));
}

// The real tables jump at the end of their dead zones, which magnifies rounding; soft thresholds do not.
hyperLaplacianTableCache SoftThresholdTables() {
    const TemporaryFolder folder;
    for (std::size_t step = 0; step < kBetaSchedule.size(); ++step) {
        // The cache looks for its tables under these names, so the soft thresholds take the place
        // of the tables it would compute. Each temporary stream is closed at the end of its
        // statement, which puts the bytes on disk before the cache is built. The cache must load
        // them in its constructor, because the folder goes away on return.
        std::ofstream(folder / (std::to_string(step) + "_1.tmp"), std::ios::binary)
            .write(reinterpret_cast<const char*>(computeTable(kBetaSchedule[step], 1)->data()),
                   sizeof(shrinkageValues));
    }
    return hyperLaplacianTableCache(folder.Path().string());
}

// The solve with soft thresholds in whole-image operations, every iteration in full.
matrix PlainHyperLaplacian(const matrix& y, const matrix& kernel, float lambda, float pull) {
    // Each round shrinks the gradients of x to get w, then finds the x that best fits the blurred
    // picture, the pull towards that picture and w together. As x starts at 0, the first w is 0
    // too.
    const complexMatrix observed = spectrumOf(y);
    const complexMatrix k = kernelSpectrum(kernel, y.size());
    const matrix laplacian = laplacianSpectrum(y.size());
    const matrix x(y.rows, y.cols, 0);
    for (int step = 0; step < 6; ++step) {
        const matrix divergence(y.rows, y.cols, 0);
        for (const matrix& forward : {MatrixOf({{-1, 1}}), MatrixOf({{-1}, {1}})}) {
            const matrix w(y.size());
            // Correlation takes the forward difference and convolution with the same filter is its
            // transpose. Wrapping at the border matches the periodic Fourier solve below.
            correlateFft(x, w, forward, padMode::kWrap);
            applyPreloadedTable(Tables(), w, w, step, alphaRow::kOne);
            convolveFft(w, w, forward, padMode::kWrap);
            subtractMatrices(divergence, w, divergence);
        }
        const complexMatrix g = spectrumOf(divergence);
        // The schedule rises, so each round ties the gradients more strongly to w. With lambda 40
        // the first gamma is 1 / 40 = 0.025.
        const float gamma = kBetaSchedule[step] / lambda;
        for (int i = 0; i < g.rows * g.cols; ++i) {
            // The gradient term was subtracted when it was gathered, so the minus before gamma
            // makes it positive again. The Laplacian is 0 at the constant term, where the kernel's
            // unit sum keeps the divisor above 0 even without any pull.
            g.data[i] = (conjugate(k.data[i]) * observed.data[i] + observed.data[i] * pull - g.data[i] * gamma) /
                        (power(k.data[i]) + pull + gamma * laplacian.data[i]);
        }
        ifft2dComplexToReal(g, x, fftScaling::kInverse);
    }
    return x;
}

TEST(HyperLaplacian, FollowsItsTwoSettings) {
    const struct {
        float smoothing, artifactSuppression, lambda, pull, observedShare;
    } cases[] = {{0, 0, 6000, 0, 0}, {0.3f, 0.3f, 1194.5f, 0.00567f, 0}, {1, 1, 40, 0.7f, 0.4096f}};
    hyperLaplacianTableCache tables = SoftThresholdTables();
    const matrix kernel = resizedKernel(RandomImage(3, 3), {3, 3});
    const matrix y = Blurred({resized(RandomImage(8, 10), {30, 24})}, kernel)[0];
    for (const auto& [smoothing, artifactSuppression, lambda, pull, observedShare] : cases) {
        const matrix expected = PlainHyperLaplacian(y, kernel, lambda, pull);
        // At full artifact suppression 0.4096 of the result is the blurred input itself; in the
        // other two cases the share is 0 and the solve stands alone.
        linearCombination(expected, 1 - observedShare, y, observedShare, expected);
        const matrix actual(y.size());
        fastHyperLaplacianSolve({y, spectrumOf(y)}, kernelSpectrum(kernel, y.size()),
                                {kernel, {}, smoothing, artifactSuppression}, tables, actual);
        EXPECT_TRUE(ImagesNear(actual, expected, 1e-4f)) << smoothing;
    }
}

TEST(HyperLaplacian, TheOlderVariantGivesTheSameBits) {
    const Records records{{ShakeKernel(kShakes[1])}};
    latentEstimatorFastHyperLaplacian current(Tables());
    latentEstimatorFastHyperLaplacian_Old older(Tables());
    current.setKernels(records, 1);
    older.setKernels(records, 1);
    const Picture picture{RandomImage(50, 60)};
    EXPECT_TRUE(ImagesNear(Deconvolved(older, picture, 32)[0], Deconvolved(current, picture, 32)[0], 0));
}

TEST(PlanarTile, SamplesSurviveReadingAndWritingAndOutputIsClampedAndTruncated) {
    // Every 16-bit value appears once, 256 * 256 = 65536 in all, with rows of 512 bytes. Output is
    // truncated, so a value that came back even slightly too low would drop by one.
    std::vector<std::uint16_t> every(65536);
    std::iota(every.begin(), every.end(), 0);
    std::vector<std::uint16_t> back(every.size());
    const planarTile wide{every.data(), back.data(), {0, 0, 256, 256}, 1, 512, 512, 16};
    const matrix image(256, 256);
    readPlane(wide, 0, image);
    writePlane(image, wide, 0);
    EXPECT_TRUE(back == every);

    const matrix results = MatrixOf({{1.2f, -0.1f, std::nanf(""), 0.5f}});
    std::array<std::uint8_t, 4> bytes{};
    std::array<float, 4> floats{};
    writePlane(results, {.destination = bytes.data(), .rect = {0, 0, 4, 1}, .bitDepth = 8}, 0);
    writePlane(results, {.destination = floats.data(), .rect = {0, 0, 4, 1}, .bitDepth = 32}, 0);
    // 0.5 * 255 = 127.5 is cut to 127, and NaN is written as 0. The float output is clamped to 0
    // to 1 as well.
    EXPECT_THAT(bytes, testing::ElementsAre(255, 0, 0, 127));
    EXPECT_THAT(floats, testing::ElementsAre(1, 0, 0, 0.5f));
}

}  // namespace
}  // namespace ZanthDeblur

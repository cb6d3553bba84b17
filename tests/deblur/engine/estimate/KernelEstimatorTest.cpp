/*
 * Estimates kernels from a photograph blurred with a known shake and compares the result with that
 * shake. The fixture holds one patch and one kernel buffer; a test hands both to an estimator,
 * then reads the result code, the progress and the buffer. Two tests run the estimator on a second
 * thread, to cancel it or to watch its progress. The last test checks the progress formula alone.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <future>

#include "deblur/engine/estimate/kernelEstimator.h"
#include "deblur/engine/estimate/kernelSolver.h"
#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/measures.h"
#include "tests/support/EngineImages.h"

namespace ZanthDeblur {
namespace {

using namespace Testing;

using namespace std::chrono_literals;

class KernelEstimator : public testing::Test {
protected:
    // The thread uses the estimator and the fixture's buffers by reference, so the estimator must
    // outlive the run. The future of std::async waits in its destructor, so a run cannot outlast
    // its future.
    std::future<void> Start(kernelEstimator& estimator) {
        return std::async(std::launch::async, [&] { estimator.estimate(patch_, {}, kernel_); });
    }

    // An estimate has no negative values, so a buffer that still holds exactly -1 everywhere was
    // not written to.
    bool IsUntouched() const { return ImagesNear(kernel_, matrix(31, 31, -1), 0); }

    const ShakenPhotograph photograph_ = ShakePhotograph("astronaut", kShakes[0]);
    const matrix patch_ = Luminance(photograph_.blurred).subView(100, 60, 341, 341);
    // A const matrix still lets its pixels be written, which is how the estimator returns its
    // result here.
    const matrix kernel_{31, 31, -1};
};

TEST_F(KernelEstimator, FindsTheShakeAndNotItsMirrorImageWithEveryOption) {
    byteMatrix mask(patch_.rows, patch_.cols, 0);
    mask.subView(10, 10, 30, 30).fill(1);
    const struct {
        const char* name;
        estimationOptions options;
        byteMatrix mask;
    } cases[] = {
        {"defaults", {}, {}},
        {"masked", {}, mask},
        {"low noise", {.noiseKind = sourceNoise::kLow}, {}},
        {"second order", {.derivativesType = derivativeOrder::kSecond}, {}},
        {"start kernels", {.randomKernelLevel = 2}, {}},
        {"one step short", {.pyramidLevel = 1}, {}},
    };
    for (const auto& [name, options, exclusion] : cases) {
        SCOPED_TRACE(name);
        kernelEstimator estimator(options);
        estimator.estimate(patch_, exclusion, kernel_);
        EXPECT_EQ(estimator.resultCode(), estimationResult::kDone);
        EXPECT_EQ(estimator.getProgress(), 1);
        const double similarity = KernelSimilarity(kernel_, photograph_.kernel);
        EXPECT_GT(similarity, 0.65);
        // A kernel and picture both turned by 180 degrees explain a blur equally well, so the true
        // direction has to win by a clear margin.
        EXPECT_GT(similarity, KernelSimilarity(kernel_, TurnedRound(photograph_.kernel)) + 0.05);
        EXPECT_GE(*std::min_element(kernel_.data, kernel_.row(31)), 0);
        EXPECT_TRUE(isKernelPlausible(kernel_));
        // When no step is left out, the kernel comes out already centred, so recentring a copy of
        // it must change nothing.
        if (options.pyramidLevel == 0) {
            const matrix recentred = kernel_.clone();
            kernelSolver::recentre(recentred);
            EXPECT_TRUE(ImagesNear(recentred, kernel_, 0));
        }
    }
}

TEST_F(KernelEstimator, GivesTheSameBitsAtAnyThreadCount) {
    kernelEstimator().estimate(patch_, {}, kernel_);
    const ScopedThreadCount threads(1);
    const matrix serial(31, 31);
    kernelEstimator().estimate(patch_, {}, serial);
    // Zero tolerance means that no sum may depend on how the work is split among threads.
    EXPECT_TRUE(ImagesNear(serial, kernel_, 0));
}

TEST_F(KernelEstimator, RefusesASmallPatchOrKernel) {
    kernelEstimator estimator({.minPatchRatio = 3});
    // With a 31-pixel kernel the ratio asks for 3 × 31 = 93 pixels, so 92 columns fall short by
    // one.
    estimator.estimate(patch_.subView(0, 0, 200, 92), {}, kernel_);
    EXPECT_EQ(estimator.resultCode(), estimationResult::kPatchTooSmall);
    estimator.estimate(patch_, {}, kernel_.subView(0, 0, 1, 1));
    EXPECT_EQ(estimator.resultCode(), estimationResult::kPatchTooSmall);
    EXPECT_TRUE(IsUntouched());
}

// Recentring loses the mass that it shifts out; only a result short of the finest step is normalised again.
TEST(KernelEstimatorSteps, AResultShortOfTheFinestStepSumsToOne) {
    const matrix patch = RandomImage(40, 40);
    const matrix kernel(5, 5);
    kernelEstimator().estimate(patch, {}, kernel);
    EXPECT_LT(sumAbs(kernel), 0.99);
    // With one step left out, the levels are 3 and 5 still.
    kernelEstimator({.pyramidLevel = 1}).estimate(patch, {}, kernel);
    EXPECT_NEAR(sumAbs(kernel), 1, 1e-6);
}

TEST_F(KernelEstimator, CopesWithTheSmallestAndEmptiestInput) {
    for (const matrix& patch : {patch_.subView(0, 0, 5, 5), matrix(20, 20, 0), matrix(20, 20, std::nanf(""))}) {
        const matrix kernel(5, 5, -1);
        kernelEstimator({.randomKernelLevel = 9}).estimate(patch, {}, kernel);
        // An untouched kernel would sum to 25, and NaN fails both comparisons.
        EXPECT_THAT(sumAbs(kernel), testing::AllOf(testing::Gt(0), testing::Lt(1.001)));
    }
}

TEST_F(KernelEstimator, ACancelFromAnotherThreadLeavesTheKernelUntouched) {
    for (const int candidateLevels : {0, 7}) {
        // Enough iterations that it cannot finish first.
        kernelEstimator estimator({.randomKernelLevel = candidateLevels, .iterationsPerLevel = 200});
        std::future<void> run = Start(estimator);
        // The first progress shows that the run is under way; the wait also ends the loop if the
        // run stops early.
        while (estimator.getProgress() == 0 && run.wait_for(1ms) == std::future_status::timeout) {
        }
        estimator.cancel(true);
        run.get();
        EXPECT_EQ(estimator.resultCode(), estimationResult::kCancelled);
        EXPECT_TRUE(IsUntouched());
    }
}

TEST_F(KernelEstimator, ProgressRisesFromZeroToOneAfterAWithdrawnCancel) {
    kernelEstimator estimator;
    estimator.cancel(true);
    estimator.cancel(false);
    float seen = estimator.getProgress();
    EXPECT_EQ(seen, 0);
    for (std::future<void> run = Start(estimator); run.wait_for(1ms) == std::future_status::timeout;) {
        const float progress = estimator.getProgress();
        EXPECT_GE(progress, seen - 1e-6f);
        seen = progress;
    }
    EXPECT_EQ(estimator.getProgress(), 1);
}

TEST(EstimationProgress, CountsIterationsAndFiveStepsPerCandidateLevel) {
    const auto curve = [](double done, double total) { return std::pow(done / total, 1.9); };
    // Two of 7 levels are done and the next is 3/7 through, so the value lies 3/7 of the way from
    // (2/7)^1.9 to (3/7)^1.9.
    EXPECT_NEAR((estimationProgress{7, 2, 7, 3}.fraction()), curve(2, 7) + (curve(3, 7) - curve(2, 7)) * 3 / 7, 1e-6);
    // Two candidate levels at 5 steps and five others at 1 make 15. One candidate level done gives
    // 5, and the 0.5 adds 2 of the next one's steps.
    EXPECT_NEAR((estimationProgress{7, 1, 7, 0, 2, 0.5f}.fraction()), curve(7, 15), 1e-6);
    // Both candidate levels and one plain level are done: 2 × 5 + 1 = 11.
    EXPECT_NEAR((estimationProgress{7, 3, 7, 0, 2, 0}.fraction()), curve(11, 15), 1e-6);
}

}  // namespace
}  // namespace ZanthDeblur

/*
 * Measures the engine on shaken photographs whose true kernel is known. One test restores with
 * that kernel, and with it turned round as a control; the other finds the kernel from the blurred
 * picture alone. Gains in decibels are collected over the whole set, printed and held against
 * lower bounds, so a change in the engine that costs quality shows here even if nothing crashes.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <numeric>

#include "deblur/engine/analyse/blurSize.h"
#include "deblur/engine/analyse/noiseLevel.h"
#include "deblur/engine/analyse/regionSearch.h"
#include "deblur/engine/deconvolve/hyperLaplacianTableCache.h"
#include "deblur/engine/deconvolve/latentEstimatorFastHyperLaplacian.h"
#include "deblur/engine/deconvolve/latentEstimatorWiener.h"
#include "deblur/engine/estimate/kernelEstimator.h"
#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/measures.h"
#include "deblur/engine/image/resample.h"
#include "tests/support/EngineImages.h"
#include "tests/support/Paths.h"

namespace ZanthDeblur {
namespace {

using namespace Testing;

double Mean(const std::vector<double>& figures) {
    return std::accumulate(figures.begin(), figures.end(), 0.0) / static_cast<double>(figures.size());
}

// Prints the figures too, so that a drift shows before it fails.
double Reported(const char* what, const std::vector<double>& figures) {
    std::printf("%s: mean %.2f of", what, Mean(figures));
    for (const double figure : figures) {
        std::printf(" %.2f", figure);
    }
    std::printf("\n");
    return Mean(figures);
}

Picture Restored(latentEstimator& estimator, const ShakenPhotograph& photograph, const matrix& kernel) {
    // Replaces whatever kernel the estimator held, which lets one estimator serve the whole set of
    // photographs.
    estimator.setKernels(std::array{kernelRecord{kernel}}, 1);
    return Deconvolved(estimator, photograph.blurred);
}

matrix Crop(const matrix& image, const pixelRect& rect) {
    return image.subView(rect.y, rect.x, rect.height, rect.width);
}

// The mean of the guesses around up to three regions.
int AutomaticKernelSize(const matrix& grey, regionRequest request) {
    constexpr int kWindowSide = 1500;
    // A first guess to search with: a picture 1000 pixels high starts with 50.
    const int startSide = std::min(grey.rows, grey.cols) / 20;
    // The request is a copy, so the size, regions and weighting set here don't reach the caller's.
    request.kernelSize = {startSide, startSide};
    int sum = 0;
    while (request.existingRegions.size() < 3) {
        const std::optional<pixelRect> region = findEstimationRegions(grey, request);
        if (!region) {
            break;
        }
        // A window of 1500 about the region's middle, clipped to the picture below. A region 500
        // wide at x = 100 gives -400 to 1100, of which 0 to 1100 is left.
        const pixelRect window{region->x + (region->width - kWindowSide) / 2,
                               region->y + (region->height - kWindowSide) / 2, kWindowSide, kWindowSide};
        sum += estimateBlurSize(Crop(grey, intersection(window, {0, 0, grey.cols, grey.rows})), grey.size());
        // Recorded so that the next search takes the region into account, and so that the loop
        // ends after three.
        request.existingRegions.push_back(*region);
        request.weighting = positionWeighting::kNone;
    }
    // With no region found the sum is 0 and the divisor 1, so the answer is 0.
    return sum / std::max(1, static_cast<int>(request.existingRegions.size()));
}

// Noise, size, region and estimation, chained as the filter chains them at its default settings.
matrix BlindKernel(const matrix& grey) {
    const float noise = estimateNoiseLevel(Crop(grey, findFlattestRegion(grey, grey.size())));
    regionRequest request{.sourceSize = grey.size(), .noiseLevel = noise};
    // The request still has no existing regions and its first weighting, so the search below
    // starts afresh and differs just in the kernel size found here.
    const int side = makeOdd(AutomaticKernelSize(grey, request));
    request.kernelSize = {side, side};
    // The matrix is const but its elements aren't: estimate() writes the kernel into it.
    const matrix kernel(side, side, 0);
    // Throws if no region suits the final size, as the result of the search is unwrapped by
    // value().
    kernelEstimator({.noiseKind = sourceNoise::kAuto, .measuredNoise = noise, .minPatchRatio = 3})
        .estimate(Crop(grey, findEstimationRegions(grey, request).value()), {}, kernel);
    return kernel;
}

// Blurred and restored side by side, each with its kernel in the corner.
void SaveForInspection(const ShakenPhotograph& photograph, const Picture& restored, const matrix& kernel) {
    const auto inset = [](const matrix& shown, const matrix& target) {
        const matrix enlarged = resized(shown, {3 * shown.cols, 3 * shown.rows});
        normalizeKernel(enlarged, target, kernelNorm::kMaxAbs);
    };
    Picture both;
    for (std::size_t plane = 0; plane < restored.size(); ++plane) {
        const auto [width, height] = restored[plane].size();
        const matrix& left =
            both.emplace_back(padMatrix(photograph.blurred[plane], {.right = width}, padMode::kConstant));
        // A view of the added half, not a copy: writing the restored plane and its kernel into it
        // fills the picture that is saved.
        const matrix right = left.subView(0, width, height, width);
        restored[plane].copyTo(right);
        inset(photograph.kernel, left);
        inset(kernel, right);
    }
    WritePicture(both, ScreenshotPath("blind_" + photograph.name));
}

TEST(Quality, TheTrueKernelRestoresAndTheTurnedOneHarms) {
    hyperLaplacianTableCache tables("");
    // Declared before the estimator that is built on it, so it outlives it.
    latentEstimatorFastHyperLaplacian hyperLaplacian(tables);
    latentEstimatorWiener wiener;
    std::vector<double> wienerGains, hyperLaplacianGains, turnedGains;
    for (const ShakenPhotograph& photograph : AllShakenPhotographs()) {
        wienerGains.push_back(Gain(photograph, Restored(wiener, photograph, photograph.kernel)));
        hyperLaplacianGains.push_back(Gain(photograph, Restored(hyperLaplacian, photograph, photograph.kernel)));
        // The control: a kernel of the same shape turned the wrong way must make the picture
        // worse, which shows that the gain depends on the right kernel and not on sharpening as
        // such.
        turnedGains.push_back(Gain(photograph, Restored(hyperLaplacian, photograph, TurnedRound(photograph.kernel))));
    }
    EXPECT_GE(Reported("Wiener, dB", wienerGains), 8.0);
    EXPECT_GE(Reported("hyper-Laplacian, dB", hyperLaplacianGains), 7.1);
    EXPECT_LT(Reported("kernel turned round, dB", turnedGains), 0);
}

TEST(Quality, BlindDeblurringImprovesEveryPhotograph) {
    hyperLaplacianTableCache tables("");
    latentEstimatorFastHyperLaplacian hyperLaplacian(tables);
    std::vector<double> gains, similarities;
    for (const ShakenPhotograph& photograph : AllShakenPhotographs()) {
        // Estimated from luminance alone and then used for all colour planes. The true kernel
        // serves to score the result and to draw the inset, not to restore.
        const matrix kernel = BlindKernel(Luminance(photograph.blurred));
        EXPECT_TRUE(isKernelPlausible(kernel)) << photograph.name;
        const Picture restored = Restored(hyperLaplacian, photograph, kernel);
        gains.push_back(Gain(photograph, restored));
        similarities.push_back(KernelSimilarity(kernel, photograph.kernel));
        SaveForInspection(photograph, restored, kernel);
    }
    EXPECT_GE(Reported("blind, dB", gains), 3.0);
    // The mean could hide one photograph made worse by another made much better, so each has to
    // gain at least 1 dB by itself.
    EXPECT_THAT(gains, testing::Each(testing::Ge(1.0)));
    EXPECT_GE(Reported("kernel similarity", similarities), 0.76);
}

}  // namespace
}  // namespace ZanthDeblur

/*
 * Turns a latent image into gradients that keep the strong edges and lose the weak ones. Each
 * prediction smooths the image, sharpens it, takes differences and multiplies them by a mask. The
 * state carries the mask, the filter strengths and the threshold from call to call, and the
 * strengths and threshold decay after each use. Calls for one state must therefore run one after
 * another, and a threshold of 0 starts the sequence afresh.
 */
#include "deblur/engine/estimate/edgePrediction.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/edgeFilters.h"
#include "deblur/engine/image/parallel.h"
#include "deblur/engine/image/stencils.h"

namespace ZanthDeblur {
namespace {

constexpr float kSpatialSigma = 2;
constexpr int kBilateralRadius = 2;
constexpr float kDecay = 0.9f;
// Being above 0, this floor also keeps a decayed threshold from being taken for the mark of a
// first call.
constexpr float kLowestThreshold = 0.1f;

constexpr int kOrientationBins = 4;
constexpr int kFewestEdgePixels = 10;
constexpr float kNoGradient = 0.0001f;
// Scaled magnitudes run from 0 to 2, with 255 * 255 levels to a unit.
constexpr int kMagnitudeLevels = 2 * 255 * 255;

void sharpenedGradients(const predictionState& state, const matrix& latent, const matrix& gradX, const matrix& gradY) {
    const matrix work(latent.size());
    // Smoothing has to come first, or the shock filter would sharpen noise into edges.
    bilateralFilter(latent, work, kSpatialSigma, state.rangeSigma, kBilateralRadius);
    shockFilter(work, work, state.shockStep);
    forwardDifferenceX(work, gradX);
    forwardDifferenceY(work, gradY);
}

void suppressAndDecay(predictionState& state, const matrix& gradX, const matrix& gradY) {
    const auto suppress = [](float gradient, float suppressed) { return gradient * (1 - suppressed); };
    mapPixels(gradX, suppress, gradX, state.suppressedMask);
    mapPixels(gradY, suppress, gradY, state.suppressedMask);
    // Decays only after this call has used the values; the results are for the next one. A
    // threshold of 0.105 would fall to 0.0945 and is held at 0.1.
    state.rangeSigma *= kDecay;
    state.shockStep *= kDecay;
    state.edgeThreshold = std::max(state.edgeThreshold * kDecay, kLowestThreshold);
}

// For every pixel, its sector of the half turn: the number of sector borders that its gradient has passed. That
// takes a cross product for each border in place of the slow atan2.
intMatrix orientationBins(const matrix& gradX, const matrix& gradY, int binCount) {
    intMatrix bins(gradX.rows, gradX.cols, 0);
    for (int border = 1; border < binCount; ++border) {
        const double angle = std::numbers::pi * border / binCount;
        const auto cosine = static_cast<float>(std::cos(angle));
        const auto sine = static_cast<float>(std::sin(angle));
        const auto countPassed = [cosine, sine](std::int32_t bin, float x, float y) {
            const float cross = cosine * y - sine * x;
            // For y below 0 the sign flips, so a gradient at -80 degrees counts like one at 100:
            // with 4 bins it passes the borders at 45 and 90 and gets bin 2. A zero gradient
            // passes every border and gets the last bin.
            return bin + ((y < 0 ? -cross : cross) >= 0 ? 1 : 0);
        };
        mapPixels(bins, countPassed, bins, gradX, gradY);
    }
    return bins;
}

// The highest level with `minCount` pixels at or above it, or 0.
int levelReachedBy(const std::int32_t* histogram, int minCount) {
    int level = kMagnitudeLevels - 1;
    // Adds up counts from the top down. With 3, 4 and 5 pixels in the top levels and a minimum of
    // 10, the sums 3, 7 and 12 stop it at the third. Level 0 ends the walk even if the count is
    // short.
    for (int count = histogram[level]; level > 0 && count < minCount; count += histogram[level]) {
        --level;
    }
    return level;
}

}  // namespace

void predictEdges(predictionState& state, const matrix& latent, const matrix& gradX, const matrix& gradY) {
    if (state.edgeThreshold == 0) {
        initialEdgePrediction(state, latent, gradX, gradY);
        return;
    }
    sharpenedGradients(state, latent, gradX, gradY);
    const auto staysWeak = [limit = state.edgeThreshold * state.edgeThreshold](float suppressed, float x, float y,
                                                                               float weight) {
        // Returns the old value or 0, so a pixel that has once passed stays unsuppressed until the
        // next initial prediction. Comparing squares saves a root.
        return limit > (x * x + y * y) * weight ? suppressed : 0.0f;
    };
    mapPixels(state.suppressedMask, staysWeak, state.suppressedMask, gradX, gradY, state.edgeWeights);
    suppressAndDecay(state, gradX, gradY);
}

void initialEdgePrediction(predictionState& state, const matrix& latent, const matrix& gradX, const matrix& gradY) {
    state.rangeSigma = state.initialRangeSigma;
    state.shockStep = 1;
    sharpenedGradients(state, latent, gradX, gradY);

    const matrix magnitude(latent.size());
    hypotMatrices(gradX, gradY, magnitude);
    multiplyMatricesScaled(magnitude, state.edgeWeights, magnitude, 1);
    // A 25 x 15 kernel asks for 50 pixels in each orientation.
    const int minCount = std::max(kFewestEdgePixels, 2 * std::max(state.kernelSize.width, state.kernelSize.height));
    // The cap is the longest gradient whose two differences both lie within -1 to 1.
    state.edgeThreshold =
        selectEdgeThreshold(gradX, gradY, magnitude, kOrientationBins, minCount, std::numbers::sqrt2_v<float>);

    const auto isWeak = [threshold = state.edgeThreshold](float value) { return value >= threshold ? 0.0f : 1.0f; };
    // Gives the mask the image's size; its values are then all overwritten.
    state.suppressedMask = magnitude;
    mapPixels(state.suppressedMask, isWeak, magnitude);
    suppressAndDecay(state, gradX, gradY);
}

float selectEdgeThreshold(const matrix& gradX, const matrix& gradY, const matrix& magnitude, int binCount, int minCount,
                          float magnitudeCap) {
    // The histogram has a row for each bin, and its pass reads the bins and the gradients at the magnitude's pixels.
    assert(binCount >= 1);
    assert(gradX.size() == magnitude.size() && gradY.size() == magnitude.size());
    const float peak = maxValue(magnitude);
    // An almost flat picture has no edges to rank, and a peak near 0 would make the scale below
    // explode.
    if (peak < kNoGradient) {
        return 0;
    }
    // Maps the peak, or the cap if lower, to 2. A peak of 0.5 gives scale 4, so magnitude 0.25
    // lands on level 65025 and the peak itself is clamped to the last level.
    const float scale = 2 / (magnitudeCap != 0 ? std::min(peak, magnitudeCap) : peak);
    const intMatrix bins = orientationBins(gradX, gradY, binCount);
    const intMatrix histogram(binCount, kMagnitudeLevels, 0);
    for (int r = 0; r < magnitude.rows; ++r) {
        for (int c = 0; c < magnitude.cols; ++c) {
            constexpr float kTopLevel = kMagnitudeLevels - 1;
            // Clamped as a float, NaN to 0; soft mask weights can be slightly negative.
            const float level = std::min(std::max(0.0f, scale * magnitude(r, c) * 255 * 255), kTopLevel);
            ++histogram(bins(r, c), static_cast<int>(level));
        }
    }
    int level = kMagnitudeLevels - 1;
    for (int bin = 0; bin < binCount; ++bin) {
        // The weakest orientation decides, so that every direction keeps its minimum of pixels. A
        // bin with too few pulls the level to 0, and the threshold with it.
        level = std::min(level, levelReachedBy(histogram.row(bin), minCount));
    }
    // Undoes the scaling: level 65025 at scale 4 is 1 / 4, the magnitude 0.25 again.
    return level > 0 ? ratio(level, kMagnitudeLevels / 2) / scale : 0;
}

}  // namespace ZanthDeblur

/*
 * Estimates a kernel side by shrinking the patch, whitening the spectra of its derivatives and
 * measuring how far the strong lags reach from the centre. Two such measurements are averaged on
 * each axis, scaled back to full resolution and bounded, and the larger axis wins. Matrices
 * declared const are still written to here: const covers the handle, not the pixels.
 */
#include "deblur/engine/analyse/blurSize.h"

#include <cassert>
#include <cmath>
#include <vector>

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/convolution.h"
#include "deblur/engine/image/fft.h"
#include "deblur/engine/image/gaussian.h"
#include "deblur/engine/image/measures.h"
#include "deblur/engine/image/parallel.h"
#include "deblur/engine/image/stencils.h"
#include "deblur/engine/image/taper.h"

namespace ZanthDeblur {
namespace {

constexpr int kReduction = 4;
constexpr int kSmallestReducedSide = 100;
constexpr int kTaperSide = 21;
constexpr int kSmoothingSide = 5;
constexpr int kLargestLagSide = 81;

constexpr float kGradientDamping = 35.5f;
constexpr float kGradientKeptShare = 0.05f;
constexpr float kCrossDamping = 10;
constexpr float kCrossKeptShare = 0.1f;
constexpr float kBlobShare = 0.01f;

constexpr int kSmallestSize = 31;
constexpr int kAlwaysAllowedSize = 150;
constexpr int kSourceSidesPerSize = 10;

int reducedSide(int side) {
    // A side shrinks to a quarter but not below 100, and a smaller one is left alone: 2000 gives
    // 500, 300 gives 100 and 80 stays 80.
    return std::min(side, std::max(kSmallestReducedSide, side / kReduction));
}

matrix analysedImage(const matrix& patch, pixelSize reduced) {
    // The taper adds 20 pixels each way to join opposite edges smoothly. The wrapping blur below
    // and the circular differences later rely on that, or the seam would show up as a strong edge.
    matrix image(reduced.height + kTaperSide - 1, reduced.width + kTaperSide - 1);
    edgeTaper(resized(patch, reduced), image, {kTaperSide, kTaperSide});
    convolveFft(image, image, fittedGaussian({kSmoothingSide, kSmoothingSide}), padMode::kWrap);
    return image;
}

// The lags around 0 of a power spectrum, without the values up to a share of their peak.
matrix strongLags(const complexMatrix& powerSpectrum, pixelSize size, float keptShare) {
    const int side = makeOdd(std::min(kLargestLagSide, std::min(size.width, size.height) / 2));
    matrix lags(side, side);
    kernelFromSpectrum(powerSpectrum, lags, size);
    thresholdKernel(lags, lags, keptShare * maxValue(lags));
    return lags;
}

pixelSize halved(pixelSize extent) {
    return {extent.width / 2, extent.height / 2};
}

int kernelSide(int halfExtent, int patchSide, int sourceSide) {
    // The margin of the taper does not change the scale, so the plain reduced side is the divisor.
    // A half extent of 12 on a patch side of 2000, reduced to 500, becomes 48 and is doubled to
    // 96. With a source side of 3000 the upper bound is 300.
    const int side = 2 * roundHalfUp(ratio(halfExtent * patchSide, reducedSide(patchSide)));
    return makeOdd(std::clamp(side, kSmallestSize, std::max(kAlwaysAllowedSize, sourceSide / kSourceSidesPerSize)));
}

}  // namespace

int estimateBlurSize(const matrix& patch, pixelSize sourceSize) {
    // Too small to be padded, so the least size is the answer without any measuring.
    if (std::min(patch.rows, patch.cols) < kSmallestPaddableSide) {
        return kSmallestSize;
    }
    const matrix image = analysedImage(patch, {reducedSide(patch.cols), reducedSide(patch.rows)});
    const pixelSize first = extentFromGradientSpectrum(image);
    const pixelSize second = extentFromCrossDerivativeSpectrum(image);
    return std::max(kernelSide((first.width + second.width) / 2, patch.cols, sourceSize.width),
                    kernelSide((first.height + second.height) / 2, patch.rows, sourceSize.height));
}

pixelSize extentFromGradientSpectrum(const matrix& image) {
    const matrix difference(image.size());
    circularDifferenceX(image, difference);
    const complexMatrix spectrum = spectrumOf(difference);
    // Reuses the buffer of the x difference, whose spectrum must therefore be taken first.
    circularDifferenceY(image, difference);
    const auto whiten = [](complexFloat x, complexFloat y, float laplacian) {
        const float gradientPower = power(x) + power(y);
        // Strong frequencies come out near 1 and weak ones near 0. Where the laplacian is 0, a
        // power of 35.5 gives 0.5. The constant term keeps the divisor above 0 where there is no
        // gradient.
        return complexFloat{gradientPower / (gradientPower + kGradientDamping * laplacian + kGradientDamping), 0};
    };
    mapPixels(spectrum, whiten, spectrum, spectrumOf(difference), laplacianSpectrum(image.size()));

    const matrix lags = strongLags(spectrum, image.size(), kGradientKeptShare);
    normalizeKernel(lags, lags);
    // The root lifts weak lags against the peak: one at 5 % of it rises to about 22 %, well above
    // the 1 % that connectedExtent asks for.
    const auto root = [](float value) { return std::sqrt(value); };
    mapPixels(lags, root, lags);
    return halved(connectedExtent(lags));
}

pixelSize extentFromCrossDerivativeSpectrum(const matrix& image) {
    assert(image.rows >= 3 && image.cols >= 3);
    const matrix horizontal(image.size());
    const matrix mixed(image.size());
    circularDifferenceX(image, horizontal);
    circularDifferenceY(horizontal, mixed);
    const complexMatrix spectrum = spectrumOf(mixed);

    const matrix mask(2, 2, 1);
    mask(0, 0) = mask(1, 1) = -1;
    const auto whiten = [](complexFloat value, complexFloat response) {
        // The mask sums to 0, so its response vanishes at frequency 0; the damping keeps the
        // divisor at 10 there.
        return complexFloat{power(value) / (power(response) + kCrossDamping), 0};
    };
    mapPixels(spectrum, whiten, spectrum, kernelSpectrum(mask, image.size()));
    return halved(connectedExtent(strongLags(spectrum, image.size(), kCrossKeptShare)));
}

// Flood fill from the centre. The seed counts whatever its value, so an image of zeros gives 1 x
// 1, which halves to 0 and ends as the least kernel size.
pixelSize connectedExtent(const matrix& image) {
    const float threshold = kBlobShare * maxValue(image);
    const pixelPoint seed{(image.cols - 1) / 2, (image.rows - 1) / 2};
    const byteMatrix joined(image.rows, image.cols, 0);
    joined(seed.y, seed.x) = 1;
    pixelPoint least = seed;
    pixelPoint most = seed;
    for (std::vector<pixelPoint> open{seed}; !open.empty();) {
        const pixelPoint pixel = open.back();
        open.pop_back();
        least = {std::min(least.x, pixel.x), std::min(least.y, pixel.y)};
        most = {std::max(most.x, pixel.x), std::max(most.y, pixel.y)};
        const pixelRect around = intersection({pixel.x - 1, pixel.y - 1, 3, 3}, {0, 0, image.cols, image.rows});
        for (int y = around.y; y < around.y + around.height; ++y) {
            for (int x = around.x; x < around.x + around.width; ++x) {
                if (joined(y, x) == 0 && image(y, x) > threshold) {
                    // Marked when pushed, not when popped, so that no pixel enters the list twice.
                    joined(y, x) = 1;
                    open.push_back({x, y});
                }
            }
        }
    }
    // Both ends count: columns 30 to 50 are 21 wide.
    return {most.x - least.x + 1, most.y - least.y + 1};
}

}  // namespace ZanthDeblur

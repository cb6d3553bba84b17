/*
 * Turns the wanted kernel size into a coarse-to-fine list of sizes and supplies, for each of them,
 * a matching reduction of the patch. The constructor settles everything the levels share: the size
 * list, the noise, the guarding choice and, when there is a mask, a softened patch with its
 * weights. After that the object is only read, and each level is built on request by makeLevel.
 * The two public ways in differ only in the kernel size against which the reduction is measured.
 */
#include "deblur/engine/estimate/estimationPyramid.h"

#include <cmath>

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/convolution.h"
#include "deblur/engine/image/gaussian.h"
#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {
namespace {

constexpr int kGuardedLevels = 3;

// Well above the transforms' rounding, well below one masked pixel.
constexpr float kMaskedThreshold = 0.1f;

float noiseLevel(const estimationOptions& options) {
    switch (options.noiseKind) {
        case sourceNoise::kLow: return kLowNoise;
        case sourceNoise::kMedium: return kMediumNoise;
        case sourceNoise::kHigh: return kHighNoise;
        default: return std::min(std::max(kLowNoise, options.measuredNoise), kHighNoise);
    }
}

// The logarithm only gives a first guess; the loop adds steps until the coarsest side rounds to
// the minimum or less. For side 15, factor 0.7071 and minimum 3 the guess is 5, but 15 x 0.7071^4
// is 3.75 and rounds to 4, so a sixth step is added, where 2.65 rounds to 3. The factor must be
// below 1, or the loop would not end. A side below the minimum can give a negative count, hence
// the final max.
int pyramidStepCount(int side, double factor, int minimumSide) {
    int count = roundHalfUp(std::log(static_cast<double>(side) / minimumSide) / std::log(1 / factor));
    while (roundHalfUp(std::pow(factor, count - 1) * side) > minimumSide) {
        ++count;
    }
    return std::max(count, 1);
}

matrix atSize(const matrix& image, pixelSize size) {
    return size == image.size() ? image : resized(image, size);
}

}  // namespace

std::vector<pixelSize> computePyramidSizes(pixelSize kernel, float factor, int minimumSide, int skippedSteps) {
    const int coarsest = pyramidStepCount(std::min(kernel.width, kernel.height), factor, minimumSide) - 1;
    std::vector<pixelSize> sizes;
    // Clamping the skipped steps to the coarsest one keeps at least one size in the list.
    for (int step = coarsest; step >= std::clamp(skippedSteps, 0, coarsest); --step) {
        const auto scale = static_cast<float>(std::pow(factor, step));
        const pixelSize reduced{makeOdd(scaleLength(kernel.width, scale)), makeOdd(scaleLength(kernel.height, scale))};
        // Step 0 takes the kernel's size as it is, so no rounding can move the finest level off
        // the wanted size.
        const pixelSize size = step > 0 ? reduced : kernel;
        // Rounding to odd lengths can give neighbouring steps the same size; such a repeat is
        // dropped.
        if (sizes.empty() || sizes.back() != size) {
            sizes.push_back(size);
        }
    }
    return sizes;
}

void prepareMaskedPatch(const byteMatrix& mask, const matrix& patch, pixelSize kernel, const matrix& weights,
                        const matrix& image) {
    const auto toFloat = [](std::uint8_t value) { return static_cast<float>(value); };
    const auto isMasked = [](float count) { return count > kMaskedThreshold ? 1.0f : 0.0f; };
    const auto complement = [](float value) { return 1 - value; };
    const pixelSize reach{(kernel.width - 1) / 2, (kernel.height - 1) / 2};

    mapPixels(weights, toFloat, mask);
    // A box of ones counts the masked pixels within its reach, so the threshold after it widens
    // the mask. The Gaussian of the same size then softens the widened edge rather than the masked
    // pixels themselves. With a 15 pixel kernel both are 7 wide.
    convolveFft(weights, weights, matrix(reach.height, reach.width, 1), padMode::kWrap);
    mapPixels(weights, isMasked, weights);
    convolveFft(weights, weights, fittedGaussian(reach), padMode::kWrap);
    mapPixels(weights, complement, weights);

    convolveFft(patch, image, fittedGaussian(kernel), padMode::kWrap);
    mixMatrices(patch, image, weights, image);
}

estimationPyramid::estimationPyramid(const matrix& patch, const byteMatrix& mask, pixelSize kernel,
                                     const estimationOptions& options)
    : wantedKernel_(kernel),
      sizes_(computePyramidSizes(kernel, kPyramidFactor, kSmallestKernelSide, options.pyramidLevel)),
      noise_(noiseLevel(options)),
      guardsLastLevels_(options.noiseKind != sourceNoise::kLow),
      image_(patch) {
    if (!mask.empty()) {
        // image_ needs pixels of its own here, because prepareMaskedPatch fills it with the
        // blurred patch and still reads the sharp one afterwards.
        image_.allocate(patch.rows, patch.cols);
        weights_.allocate(patch.rows, patch.cols);
        prepareMaskedPatch(mask, patch, kernel, weights_, image_);
    }
}

estimationLevel estimationPyramid::refinementLevel(int index) const {
    estimationLevel level = makeLevel(index, wantedKernel_);
    level.reportsProgress = true;
    return level;
}

estimationLevel estimationPyramid::candidateLevel(int index) const {
    return makeLevel(index, sizes_.back());
}

estimationLevel estimationPyramid::makeLevel(int index, pixelSize fullKernel) const {
    const pixelSize kernel = sizes_[index];
    // The min keeps a level from being larger than the patch, whatever the rounding does.
    const pixelSize size{std::min(scaleLength(image_.cols, ratio(kernel.width, fullKernel.width)), image_.cols),
                         std::min(scaleLength(image_.rows, ratio(kernel.height, fullKernel.height)), image_.rows)};
    const float areaRatio = ratio(size.width * size.height, image_.cols * image_.rows);
    return {.image = atSize(image_, size),
            .weights = weights_.empty() ? matrix(size.height, size.width, 1) : atSize(weights_, size),
            .noise = std::sqrt(noise_ * noise_ * std::sqrt(areaRatio)),
            .guarded = guardsLastLevels_ && levelCount() - index <= kGuardedLevels};
}

}  // namespace ZanthDeblur

/*
 * The search runs on a reduced copy of the picture and answers in source pixels, with searchGrid
 * converting between the two. findEstimationRegions builds the grid and one regionFinder, whose
 * scorer and position weights serve all window sizes. It then tries the sizes in the order given
 * by windowMultipliers and returns the first window found, so a later size is never compared with
 * an earlier one. Within one size, bestWindow scores each corner position, drops windows that
 * score too little or overlap an existing region too much, and ranks the rest by score times
 * position weight.
 */
#include "deblur/engine/analyse/regionSearch.h"

#include <cassert>
#include <limits>

#include "deblur/engine/analyse/windowScorer.h"
#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/gaussian.h"
#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {
namespace {

constexpr int kSmallestKernelExtent = 31;
constexpr int kReducedKernelSide = 5;
constexpr int kLargestReducedSide = 1000;

constexpr int kFewestBins = 4;
constexpr int kKernelPixelsPerBin = 10;
constexpr float kRequiredShareOfBins = 0.75f;
constexpr float kLargestOverlap = 0.8f;

// Window sides, in kernel sizes.
constexpr int kSmallestMultiplier = 5;
constexpr int kLargestMultiplier = 22;
constexpr int kSmallestFirstMultiplier = 7;
constexpr int kNoiseAllowance = 2;
constexpr int kWindowsAcrossSource = 3;
constexpr int kInnerBoxInset = 2;

int longerSide(pixelSize size) {
    return std::max(size.width, size.height);
}

float areaOf(const pixelRect& rect) {
    return static_cast<float>(rect.width) * static_cast<float>(rect.height);
}

// The source, its reduced copy in which the kernel is about five pixels wide, and the mappings between them.
struct searchGrid {
    // The members are initialised in the order of their declaration, and each one uses those
    // before it, so that order must stay. For a source 4000 wide and a kernel of 31, scale is the
    // smaller of 5 / 31 and 1000 / 4000, about 0.161, and the reduced copy is 645 wide.
    explicit searchGrid(const regionRequest& request)
        : source(request.sourceSize),
          kernel{std::max(kSmallestKernelExtent, request.kernelSize.width),
                 std::max(kSmallestKernelExtent, request.kernelSize.height)},
          scale(
              std::min(ratio(kReducedKernelSide, longerSide(kernel)), ratio(kLargestReducedSide, longerSide(source)))),
          reduced{scaleLength(source.width, scale), scaleLength(source.height, scale)} {}

    // Positions map first pixel onto first pixel and last onto last.
    float positionScaleX() const { return ratio(reduced.width - 1, source.width - 1); }
    float positionScaleY() const { return ratio(reduced.height - 1, source.height - 1); }

    pixelRect toReduced(const pixelRect& rect) const {
        return {scaleLength(rect.x, positionScaleX()), scaleLength(rect.y, positionScaleY()),
                scaleLength(rect.width, positionScaleX()), scaleLength(rect.height, positionScaleY())};
    }

    // A square of `multiplier` kernel sizes, in reduced pixels.
    pixelSize reducedExtent(int multiplier) const {
        // Seven kernels of 31 are 217 source pixels; with 4000 reduced to 645 that gives 34.99,
        // rounded to 35.
        return {convert(multiplier * kernel.width, reduced.width, source.width),
                convert(multiplier * kernel.height, reduced.height, source.height)};
    }

    // The source rectangle of the window whose reduced top-left corner is given.
    pixelRect windowAt(pixelPoint corner, int multiplier) const {
        // The corner is mapped as a position, with both sizes less one, while the extent is taken
        // directly in source pixels and so carries no rounding from the reduced grid. Corner 100
        // of 645 lands on 100 * 3999 / 644, about 621, in a source 4000 wide. The divisors are not
        // zero because findEstimationRegions demands reduced sides of at least 2.
        return intersection({convert(corner.x, source.width - 1, reduced.width - 1),
                             convert(corner.y, source.height - 1, reduced.height - 1), multiplier * kernel.width,
                             multiplier * kernel.height},
                            {0, 0, source.width, source.height});
    }

    // The product is formed in double, so it cannot overflow an int.
    static int convert(int length, int to, int from) { return roundHalfUp(static_cast<double>(length) * to / from); }

    pixelSize source;
    pixelSize kernel;
    float scale;
    pixelSize reduced;
};

matrix positionWeights(const searchGrid& grid, const regionRequest& request) {
    matrix weights(grid.reduced.height, grid.reduced.width, 1);
    const auto side = static_cast<float>(longerSide(grid.reduced));
    if (request.weighting == positionWeighting::kCentre) {
        const matrix bump(grid.reduced);
        gaussianKernel(bump, 0.5f * side);
        // The bump is scaled to a peak of 1 and added to the ones already there, so a central
        // window gains at most a factor of two over a remote one. With kNone the weights stay at
        // 1.
        linearCombination(weights, 1, bump, 1 / maxValue(bump), weights);
    } else if (request.weighting == positionWeighting::kPoint) {
        const pixelPoint centre{static_cast<int>(static_cast<float>(request.point.x) * grid.positionScaleX()),
                                static_cast<int>(static_cast<float>(request.point.y) * grid.positionScaleY())};
        gaussianWeights(weights, centre, 0.25f * side);
        normalizeKernel(weights, weights, kernelNorm::kMaxAbs);
    }
    return weights;
}

// From the preferred size up to the largest, then down to the smallest.
std::vector<int> windowMultipliers(const searchGrid& grid, const regionRequest& request) {
    const bool noisy = request.noiseKind == sourceNoise::kHigh ||
                       (request.noiseKind == sourceNoise::kAuto && request.noiseLevel > kMediumNoise);
    const int fitting = longerSide(grid.source) / (kWindowsAcrossSource * longerSide(grid.kernel));
    // A source of 1500 and a kernel of 31 give 1500 / 93 = 16, so the order is 16 to 22, then 15
    // down to 5; a noisy picture starts at 18. The upper clamp of 20 leaves room for the
    // allowance, so the start never passes 22 and each size is tried once.
    const int first = std::clamp(fitting, kSmallestFirstMultiplier, kLargestMultiplier - kNoiseAllowance) +
                      (noisy ? kNoiseAllowance : 0);
    std::vector<int> multipliers;
    for (int n = first; n <= kLargestMultiplier; ++n) {
        multipliers.push_back(n);
    }
    for (int n = first - 1; n >= kSmallestMultiplier; --n) {
        multipliers.push_back(n);
    }
    return multipliers;
}

class regionFinder {
public:
    // The initialisers depend on the declaration order of the members: reducedExistingRegions
    // reads grid_ and existing_, and the scorer needs binCount_. A kernel of 31 gives 3 bins,
    // raised to 4; one of 101 gives 10. existing_ only views the request's vector, so the request
    // must outlive the finder.
    regionFinder(const matrix& image, const searchGrid& grid, const regionRequest& request)
        : grid_(grid),
          existing_(request.existingRegions),
          binCount_(std::max(kFewestBins, roundHalfUp(ratio(longerSide(grid.kernel), kKernelPixelsPerBin)))),
          scorer_(resized(image, grid.reduced), reducedExistingRegions(), binCount_,
                  scaleLength(longerSide(grid.kernel), grid.scale)),
          positionWeights_(positionWeights(grid, request)) {}

    // Of the windows of one size that score enough and are not taken, the one with the best weighted score.
    std::optional<pixelRect> bestWindow(int multiplier) const {
        const pixelSize window = grid_.reducedExtent(multiplier);
        const pixelPoint half{window.width / 2, window.height / 2};
        // The number of corner positions, not a window size. In a reduced width of 645, a window
        // of 35 has half 17 and leaves 645 - 34 = 611 positions.
        const pixelSize corners{grid_.reduced.width - 2 * half.x, grid_.reduced.height - 2 * half.y};
        const pixelSize inner = grid_.reducedExtent(multiplier - kInnerBoxInset);
        if (corners.width < 2 || corners.height < 2 || inner.width < 1 || inner.height < 1) {
            return std::nullopt;
        }
        // Only an inner box, two kernel sizes smaller and centred in the window, is scored, which
        // leaves about one kernel size on each side. For a window of 35 the box is 25 wide and
        // starts 17 - 12 = 5 pixels in.
        const matrix scores = scoreWindows(corners, {half.x - inner.width / 2, half.y - inner.height / 2}, inner);
        // Ten bins require a score of 7.5; four bins would require 3, so the floor of 4 applies.
        const float required = std::max<float>(kFewestBins, kRequiredShareOfBins * static_cast<float>(binCount_));

        std::optional<pixelRect> best;
        // Starting from the lowest float lets even a window whose position weight has sunk to zero
        // be chosen if nothing better exists.
        float bestRank = std::numeric_limits<float>::lowest();
        for (int r = 0; r < scores.rows; ++r) {
            for (int c = 0; c < scores.cols; ++c) {
                const float rank = scores(r, c) * positionWeights_(r + half.y, c + half.x);
                // The threshold applies to the score without its position weight, so position
                // cannot disqualify a window. A taken window leaves bestRank alone, so a free one
                // of lower rank can still win. The overlap test comes last and runs only for
                // windows that would become the best.
                if (scores(r, c) >= required && rank > bestRank && !isTaken(grid_.windowAt({c, r}, multiplier))) {
                    best = grid_.windowAt({c, r}, multiplier);
                    bestRank = rank;
                }
            }
        }
        return best;
    }

private:
    std::vector<pixelRect> reducedExistingRegions() const {
        std::vector<pixelRect> regions;
        regions.reserve(existing_.size());
        for (const pixelRect& region : existing_) {
            // Clipping comes first, while the rectangle is still in source pixels, so parts
            // outside the picture do not shift or stretch its reduced copy.
            regions.push_back(grid_.toReduced(intersection(region, {0, 0, grid_.source.width, grid_.source.height})));
        }
        return regions;
    }

    // One score for each top-left corner of a window, taken over the box at `inset` from that corner.
    matrix scoreWindows(pixelSize corners, pixelPoint inset, pixelSize box) const {
        [[maybe_unused]] const pixelRect scanned{inset.x, inset.y, corners.width - 1 + box.width,
                                                 corners.height - 1 + box.height};
        // The union of all boxes in the scan lies inside the reduced picture. The scorer's
        // look-ups depend on this and do no bounds check of their own.
        assert(intersection(scanned, {0, 0, grid_.reduced.width, grid_.reduced.height}) == scanned);
        matrix scores(corners);
        forEachRow(corners, [&](int r) {
            for (int c = 0; c < scores.cols; ++c) {
                scores(r, c) = scorer_.score({c + inset.x, r + inset.y, box.width, box.height});
            }
        });
        return scores;
    }

    bool isTaken(const pixelRect& window) const {
        return std::ranges::any_of(existing_, [&window](const pixelRect& region) {
            // The share is measured against the window, not the region: a 100 x 100 region inside
            // a 400 x 400 window covers about 6 % and does not block it. The area is not zero,
            // since windowAt starts from a corner inside the source.
            return areaOf(intersection(window, region)) / areaOf(window) > kLargestOverlap;
        });
    }

    searchGrid grid_;
    std::span<const pixelRect> existing_;
    int binCount_;
    windowScorer scorer_;
    matrix positionWeights_;
};

}  // namespace

std::optional<pixelRect> findEstimationRegions(const matrix& image, const regionRequest& request) {
    const searchGrid grid(request);
    // This must precede the finder, which resizes the image and divides by the reduced sides less
    // one.
    if (image.empty() || grid.reduced.width < 2 || grid.reduced.height < 2) {
        return std::nullopt;
    }
    const regionFinder finder(image, grid, request);
    for (const int multiplier : windowMultipliers(grid, request)) {
        if (const std::optional<pixelRect> window = finder.bestWindow(multiplier)) {
            return window;
        }
    }
    return std::nullopt;
}

}  // namespace ZanthDeblur

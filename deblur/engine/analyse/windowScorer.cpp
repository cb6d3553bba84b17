/*
 * The constructor turns a reduced picture into summed-area tables, after which score judges a box
 * of any size with a few look-ups per table. An edgeMap first derives gradient magnitude,
 * orientation and exposure weight from a smoothed copy. One table then holds the magnitudes, one
 * the exposure weights, and one per orientation bin the pixels whose edge falls in that bin. The
 * maps are needed only during construction, and scoring changes no state.
 */
#include "deblur/engine/analyse/windowScorer.h"

#include <cmath>
#include <numbers>

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/convolution.h"
#include "deblur/engine/image/gaussian.h"
#include "deblur/engine/image/parallel.h"
#include "deblur/engine/image/stencils.h"

namespace ZanthDeblur {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSmoothingSide = 5;
constexpr float kEdgeMagnitude = 0.05f;
constexpr float kNoEdge = -1;
constexpr float kStrengthWeight = 10;

constexpr float kDarkest = 10.0f / 255;
constexpr float kBrightest = 220.0f / 255;
constexpr float kExposureFalloff = 40.0f / 255;

matrix smoothed(const matrix& image, padMode border) {
    matrix result(image.size());
    convolveFft(image, result, fittedGaussian({kSmoothingSide, kSmoothingSide}), border);
    return result;
}

float orientationOf(float x, float y, float magnitude) {
    // Written as a negation so that a NaN magnitude also counts as no edge.
    if (!(magnitude > kEdgeMagnitude)) {
        return kNoEdge;
    }
    const auto angle = static_cast<float>(std::atan2(double{y}, double{x}));
    // Opposite gradients belong to the same edge direction, so the lower half-turn is folded onto
    // the upper: -pi/4 becomes 3 pi/4.
    return angle < 0 ? angle + kPi : angle;
}

float exposureWeight(float value) {
    // The excess is zero between the two limits and grows on either side in units of the falloff.
    // A value of 230 / 255 gives 10 / 40 = 0.25 and a weight of about 0.94; white gives 0.875 and
    // about 0.47.
    const double excess = (value - std::clamp(value, kDarkest, kBrightest)) / kExposureFalloff;
    return excess == 0 ? 1 : static_cast<float>(std::exp(-excess * excess));
}

}  // namespace

softBoxSums::softBoxSums(const matrix& image, padMode border) : table_(image.rows + 1, image.cols + 1, 0) {
    const matrix soft = smoothed(image, border);
    for (int r = 0; r < soft.rows; ++r) {
        double rowSum = 0;
        for (int c = 0; c < soft.cols; ++c) {
            rowSum += soft(r, c);
            // The table has an extra row and column of zeros at the start, so a box touching the
            // top or left border needs no special case. Each entry is the one above it plus the
            // current row's sum so far.
            table_(r + 1, c + 1) = table_(r, c + 1) + rowSum;
        }
    }
}

float softBoxSums::over(const pixelRect& box) const {
    const double* top = &table_(box.y, box.x);
    const double* bottom = &table_(box.y + box.height, box.x);
    return static_cast<float>((bottom[box.width] - bottom[0]) - (top[box.width] - top[0]));
}

struct windowScorer::edgeMap {
    edgeMap(const matrix& reduced, std::span<const pixelRect> ignored)
        : magnitude(reduced.size()), orientation(reduced.size()), exposure(reduced.size()) {
        const matrix image = smoothed(reduced, padMode::kReplicate);
        const matrix gradX(image.size());
        const matrix gradY(image.size());
        forwardDifferenceX(image, gradX);
        forwardDifferenceY(image, gradY);
        hypotMatrices(gradX, gradY, magnitude);
        for (const pixelRect& rect : ignored) {
            const pixelRect inside = intersection(rect, {0, 0, image.cols, image.rows});
            // This has to come before the orientations are computed: a zero magnitude turns into
            // kNoEdge there, which removes the pixel from the direction counts too. Exposure is
            // left as it is, so ignored areas still affect that factor.
            magnitude.subView(inside.y, inside.x, inside.height, inside.width).fillZero();
        }
        mapPixels(orientation, orientationOf, gradX, gradY, magnitude);
        mapPixels(exposure, exposureWeight, image);
    }

    matrix magnitude;
    matrix orientation;  // 0 to pi, or kNoEdge.
    matrix exposure;
};

windowScorer::windowScorer(const matrix& reduced, std::span<const pixelRect> ignored, int binCount,
                           int fewestEdgePixels)
    : windowScorer(edgeMap(reduced, ignored), binCount, fewestEdgePixels) {}

// The public constructor passes a temporary edgeMap, which lives until this constructor is done;
// nothing here may keep a reference to it.
windowScorer::windowScorer(const edgeMap& edges, int binCount, int fewestEdgePixels)
    : fewestEdgePixels_(static_cast<float>(fewestEdgePixels)),
      magnitude_(edges.magnitude, padMode::kConstant),
      exposure_(edges.exposure, padMode::kReplicate) {
    const float binWidth = kPi / static_cast<float>(binCount);
    const matrix mask(edges.orientation.size());
    for (int bin = 0; bin < binCount; ++bin) {
        // Half open, so for most bin counts an orientation of exactly pi is in none.
        const float lower = static_cast<float>(bin) * binWidth;
        const float upper = static_cast<float>(bin + 1) * binWidth;
        const auto isInBin = [lower, upper](float angle) { return angle >= lower && angle < upper ? 1.0f : 0.0f; };
        // kNoEdge is negative and the first bin starts at 0, so pixels without an edge fall in no
        // bin. The mask can be reused because softBoxSums keeps its own table.
        mapPixels(mask, isInBin, edges.orientation);
        orientations_.emplace_back(mask, padMode::kConstant);
    }
}

float windowScorer::score(const pixelRect& box) const {
    const auto isRepresented = [&](const softBoxSums& bin) { return bin.over(box) > fewestEdgePixels_; };
    const auto directions = static_cast<float>(std::ranges::count_if(orientations_, isRepresented));
    const auto area = static_cast<float>(box.width * box.height);
    // Four directions, a mean gradient of 0.05 and full exposure give 4 + 10 * 0.05 = 4.5; a mean
    // exposure weight of 0.8 lowers that to 3.6.
    return (directions + magnitude_.over(box) * (kStrengthWeight / area)) * (exposure_.over(box) / area);
}

}  // namespace ZanthDeblur

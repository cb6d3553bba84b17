#include "deblur/engine/image/edgeFilters.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/gaussian.h"
#include "deblur/engine/image/parallel.h"
#include "deblur/engine/image/stencils.h"

namespace ZanthDeblur {
namespace {

// exp(max(x, -60)) for x <= 0, within 3e-7 relative, in a form that vectorises: 2^n exp(r) with x = n ln 2 + r. A
// positive x above 127 ln 2 would overflow the exponent's bits.
inline float expOfNegative(float x) {
    constexpr float kNegligible = -60;          // Keeps the weights clear of the slow subnormal numbers.
    constexpr float kRoundingShift = 12582912;  // 1.5 x 2^23: adding it leaves n in the lowest bits.
    constexpr float kLn2High = 0.693359375f;    // Exact in a product with n.
    constexpr float kLn2Low = -2.12194440e-4f;
    constexpr std::uint32_t kExponentBias = 127;
    constexpr int kMantissaBits = 23;

    x = x < kNegligible ? kNegligible : x;
    const float shifted = x * std::numbers::log2e_v<float> + kRoundingShift;
    const float n = shifted - kRoundingShift;
    const float r = (x - n * kLn2High) - n * kLn2Low;
    const float series =
        1 + r * (1 + r * (1.0f / 2 + r * (1.0f / 6 + r * (1.0f / 24 + r * (1.0f / 120 + r * (1.0f / 720))))));
    return series * std::bit_cast<float>((std::bit_cast<std::uint32_t>(shifted) + kExponentBias) << kMantissaBits);
}

// Filters the rows [top, bottom). Every pair of pixels is weighed once and serves both; a pixel receives its
// contributions in the same order wherever the bands are cut.
class bilateralBand {
public:
    bilateralBand(const matrix& source, const matrix& destination, int top, int bottom)
        : source_(source),
          sums_(destination),
          top_(top),
          bottom_(bottom),
          totals_(bottom - top, source.cols),
          pairWeights_(source.cols) {}

    void filter(const matrix& spatial, float rangeFactor) {
        const int radius = spatial.rows / 2;
        const float centreWeight = spatial(radius, radius);
        const auto weighCentre = [centreWeight](float value) { return value * centreWeight; };
        totals_.fill(centreWeight);
        for (int r = top_; r < bottom_; ++r) {
            mapRow(source_.cols, sums_.row(r), weighCentre, source_.row(r));
        }

        for (int r = std::max(0, top_ - radius); r < bottom_; ++r) {
            for (int dy = std::max(0, top_ - r); dy <= radius && r + dy < source_.rows; ++dy) {
                for (int dx = dy == 0 ? 1 : -radius; dx <= radius; ++dx) {
                    addPairs(r, {dx, dy}, spatial(radius + dy, radius + dx), rangeFactor);
                }
            }
        }

        for (int r = top_; r < bottom_; ++r) {
            mapRow(source_.cols, sums_.row(r), std::divides(), sums_.row(r), totals_.row(r - top_));
        }
    }

private:
    // The pixels of row r and their partners at the offset.
    void addPairs(int r, pixelPoint offset, float spatialWeight, float rangeFactor) {
        const int count = source_.cols - std::abs(offset.x);
        if (count < 1) {
            return;
        }
        const int left = std::max(0, -offset.x);
        const float* own = &source_(r, left);
        const float* partners = &source_(r + offset.y, left + offset.x);
        const auto weigh = [=](float a, float b) {
            return expOfNegative((b - a) * (b - a) * rangeFactor) * spatialWeight;
        };
        mapRow(count, pairWeights_.data(), weigh, own, partners);
        addWeighted(r, left, partners, count);
        addWeighted(r + offset.y, left + offset.x, own, count);
    }

    void addWeighted(int r, int left, const float* values, int count) {
        if (r < top_ || r >= bottom_) {
            return;
        }
        float* sums = &sums_(r, left);
        float* totals = &totals_(r - top_, left);
        const auto accumulate = [](float sum, float weight, float value) { return sum + weight * value; };
        mapRow(count, sums, accumulate, sums, pairWeights_.data(), values);
        mapRow(count, totals, std::plus(), totals, pairWeights_.data());
    }

    matrix source_;
    matrix sums_;
    int top_;
    int bottom_;
    matrix totals_;
    std::vector<float> pairWeights_;
};

// Few enough to stay in the cache, and enough to make the rows shared with the band above a small part.
constexpr int kRowsPerBand = 32;

}  // namespace

void bilateralFilter(const matrix& source, const matrix& destination, float spatialSigma, float rangeSigma,
                     int radius) {
    const float rangeFactor = -0.5f / (rangeSigma * rangeSigma);
    // Then every pair's exponent is at most 0, and NaN only for a NaN pixel.
    assert(std::isfinite(rangeFactor));
    assert(destination.rows == source.rows && destination.cols == source.cols && destination.data != source.data);
    const matrix spatial(2 * radius + 1, 2 * radius + 1);
    gaussianKernel(spatial, spatialSigma);
    const int bandCount = (source.rows + kRowsPerBand - 1) / kRowsPerBand;
    const std::int64_t bandCost = std::int64_t{kRowsPerBand} * source.cols * spatial.rows * spatial.cols;
    parallelFor(bandCount, bandCost, [&](int begin, int end) {
        for (int band = begin; band < end; ++band) {
            const int top = band * kRowsPerBand;
            bilateralBand(source, destination, top, std::min(top + kRowsPerBand, source.rows))
                .filter(spatial, rangeFactor);
        }
    });
}

void shockFilter(const matrix& source, const matrix& destination, float step) {
    const matrix push(source.size());
    applyLaplacian(source, push, laplacianBorder::kReflect);
    const auto signedSlope = [](float laplacian, float above, float below, float left, float right) {
        return std::sqrt((right - left) * (right - left) + (below - above) * (below - above)) * signOf(laplacian);
    };
    const int last = source.cols - 1;
    forEachRow(source.size(), [&](int r) {
        const float* row = source.row(r);
        const float* above = source.row(std::max(r - 1, 0));
        const float* below = source.row(std::min(r + 1, source.rows - 1));
        float* out = push.row(r);
        out[0] = signedSlope(out[0], above[0], below[0], row[0], row[1]);
        mapRow(last - 1, out + 1, signedSlope, out + 1, above + 1, below + 1, row, row + 2);
        out[last] = signedSlope(out[last], above[last], below[last], row[last - 1], row[last]);
    });
    linearCombination(source, 1, push, 0.5f * step, destination);
}

}  // namespace ZanthDeblur

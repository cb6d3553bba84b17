/*
 * Decides how much each kernel's result counts at a pixel. The pixel's distances to the region
 * centres are compared in pairs, and a record's raw weight is the product of its pair weights.
 * Selection adds these products up over sample points and drops the records that got nothing.
 * Blending computes them afresh at each pixel for the records that are left and divides by their
 * sum, so the results must come in the order of the active indices.
 */
#include "deblur/engine/deconvolve/regionBlending.h"

#include <array>
#include <cmath>
#include <numeric>

#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {
namespace {

constexpr double kSteepness = 8;

// Weighing one record at a pixel is this many times the work of a simple pass.
constexpr std::int64_t kWeightCost = 16;

// Summed in 64 bits, so that large coordinates cannot overflow.
int middle(int a, int b) {
    return static_cast<int>((std::int64_t{a} + b) / 2);
}

pixelPoint centreOf(const kernelRecord& record) {
    return {middle(record.region.left, record.region.right), middle(record.region.top, record.region.bottom)};
}

double distance(pixelPoint a, pixelPoint b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

double weightOfLead(double ownDistance, double otherDistance) {
    const double difference = ownDistance - otherDistance;
    // The exact 0 and 1 let selection test a total against 0. The jump at the band's edge is
    // small: at a difference of 20 the formula still gives 1 / (1 + e^8), about 0.0003.
    if (std::abs(difference) > kBlendWidth) {
        return difference < 0 ? 1 : 0;
    }
    // Equal distances give 0.5; being 5 pixels farther away gives 1 / (1 + e^2), about 0.12.
    return 1 / (1 + std::exp(kSteepness * difference / kBlendWidth));
}

// For some of the records, the product of each one's weights against all the others of them.
class weightProducts {
public:
    weightProducts(std::span<const kernelRecord> records, std::span<const int> indices)
        : distances_(indices.size()), products_(indices.size()) {
        for (const int index : indices) {
            centres_.push_back(centreOf(records[index]));
        }
    }

    // Valid until the next call.
    std::span<const double> at(pixelPoint pixel) {
        for (std::size_t i = 0; i < centres_.size(); ++i) {
            distances_[i] = distance(pixel, centres_[i]);
            products_[i] = 1;
        }
        // Visits each pair once, as the two weights of a pair add up to 1. With three records at
        // equal distances each product is 0.25 and the sum 0.75, so the products need dividing by
        // their sum.
        for (std::size_t i = 0; i < centres_.size(); ++i) {
            for (std::size_t j = i + 1; j < centres_.size(); ++j) {
                const double weight = weightOfLead(distances_[i], distances_[j]);
                products_[i] *= weight;
                products_[j] *= 1 - weight;
            }
        }
        return products_;
    }

private:
    std::vector<pixelPoint> centres_;
    std::vector<double> distances_;
    std::vector<double> products_;
};

// The corners, the middle, and four points halfway from the middle to the sides.
std::array<pixelPoint, 9> samplePoints(const pixelRect& rect) {
    // The last pixel inside: for x 0 and width 100 the right is 99, the middle 49, and the halfway
    // points are 24 and 74.
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    const int x = middle(rect.x, right);
    const int y = middle(rect.y, bottom);
    return {{{rect.x, rect.y},
             {right, rect.y},
             {right, bottom},
             {rect.x, bottom},
             {x, y},
             {x, middle(y, rect.y)},
             {x, middle(y, bottom)},
             {middle(x, rect.x), y},
             {middle(x, right), y}}};
}

}  // namespace

double pairWeight(pixelPoint pixel, const kernelRecord& own, const kernelRecord& other) {
    return weightOfLead(distance(pixel, centreOf(own)), distance(pixel, centreOf(other)));
}

std::vector<int> selectActiveKernels(std::span<const kernelRecord> records, const pixelRect& rect) {
    std::vector<int> indices(records.size());
    std::iota(indices.begin(), indices.end(), 0);
    weightProducts weights(records, indices);
    std::vector<double> totals(records.size());
    for (const pixelPoint point : samplePoints(rect)) {
        std::ranges::transform(totals, weights.at(point), totals.begin(), std::plus());
    }
    // The indices were 0 to n - 1 when the totals were gathered, so an index is also the place of
    // its total.
    std::erase_if(indices, [&totals](int index) { return totals[index] == 0; });
    return indices;
}

void blendResults(const matrix& out, std::span<const kernelRecord> records, std::span<const int> active,
                  std::span<const matrix> results, pixelPoint origin) {
    parallelFor(out.rows, kWeightCost * out.cols * std::ssize(active), [&](int begin, int end) {
        // One for each range of rows, since at() overwrites its own buffers and threads cannot
        // share them.
        weightProducts weights(records, active);
        for (int r = begin; r < end; ++r) {
            for (int c = 0; c < out.cols; ++c) {
                const std::span<const double> products = weights.at({origin.x + c, origin.y + r});
                // Above 0 if there is an active record: the nearest has at least one half in each
                // of its pairs. Without one, the loop below is skipped and the pixel becomes 0.
                const double total = std::accumulate(products.begin(), products.end(), 0.0);
                float mix = 0;
                for (std::size_t i = 0; i < products.size(); ++i) {
                    mix += static_cast<float>(results[i](r, c) * (products[i] / total));
                }
                out(r, c) = mix;
            }
        }
    });
}

}  // namespace ZanthDeblur

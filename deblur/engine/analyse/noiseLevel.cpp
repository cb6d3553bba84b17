/*
 * Box sums of a picture and of its squares give localStatistics a mean and a variance for the
 * window around each pixel, and both entry points rest on that. findFlattestRegion works on the
 * possibly reduced picture, takes the window of smallest variance and maps its centre back to a
 * rectangle in source pixels. estimateNoiseLevel works on a patch at full resolution and averages
 * the lowest tenth of its variances. Both read the statistics through forEachWholeWindow, which
 * skips centres whose window would cross the border.
 */
#include "deblur/engine/analyse/noiseLevel.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/parallel.h"
#include "deblur/engine/image/stencils.h"

namespace ZanthDeblur {
namespace {

constexpr float kDarkest = 25.0f / 255;
constexpr float kBrightest = 200.0f / 255;
constexpr int kLargestHalfSide = 100;
constexpr int kSmallestSearchRadius = 5;
constexpr int kMeasuringRadius = 12;
constexpr std::size_t kSamplesPerCalmOne = 10;

int windowArea(int radius) {
    return (2 * radius + 1) * (2 * radius + 1);
}

// Over the square window around each pixel; meaningful only where the window is inside the image.
struct localStatistics {
    localStatistics(const matrix& image, int radius) : mean(image.size()), variance(image.size()) {
        const float share = ratio(1, windowArea(radius));
        boxSum(image, mean, radius);
        scaleMatrix(mean, mean, share);
        multiplyMatricesScaled(image, image, variance, 1);
        boxSum(variance, variance, radius);
        // The mean of the squares minus the square of the mean: for the values 0.2 and 0.4 that is
        // 0.1 - 0.09 = 0.01.
        const auto fromSquares = [share](float squares, float average) { return squares * share - average * average; };
        mapPixels(variance, fromSquares, variance, mean);
    }

    matrix mean;
    matrix variance;
};

// Calls visit(r, c) for the centres of the windows that lie inside the image.
template <typename Visit>
void forEachWholeWindow(const matrix& image, int radius, const Visit& visit) {
    for (int r = radius; r < image.rows - radius; ++r) {
        for (int c = radius; c < image.cols - radius; ++c) {
            visit(r, c);
        }
    }
}

std::optional<pixelPoint> flattestCentre(const matrix& image, int radius) {
    const localStatistics statistics(image, radius);
    const matrix wellExposed(image.size());
    const auto isWellExposed = [](float value) { return value >= kDarkest && value <= kBrightest ? 1.0f : 0.0f; };
    mapPixels(wellExposed, isWellExposed, image);
    boxSum(wellExposed, wellExposed, radius);

    // Each pass asks for fewer well-exposed pixels: at radius 5 the area is 121, so 60, then 40,
    // then 0. A later pass runs only when the one before found nothing. Ties go to the first
    // window in row order, as the comparison is strict.
    for (const int required : {windowArea(radius) / 2, windowArea(radius) / 3, 0}) {
        std::optional<pixelPoint> flattest;
        float smallest = std::numeric_limits<float>::infinity();
        forEachWholeWindow(image, radius, [&](int r, int c) {
            if (wellExposed(r, c) >= static_cast<float>(required) && statistics.variance(r, c) < smallest) {
                smallest = statistics.variance(r, c);
                flattest = {c, r};
            }
        });
        if (flattest) {
            return flattest;
        }
    }
    return std::nullopt;
}

}  // namespace

pixelRect findFlattestRegion(const matrix& image, pixelSize sourceSize) {
    const int half = std::min(std::min(sourceSize.width, sourceSize.height) / 2, kLargestHalfSide);
    // Counting at least one column keeps the scale above zero for an empty image, since toSource
    // divides by it.
    const float scale = ratio(std::max(1, image.cols), sourceSize.width);
    const int radius = std::max(kSmallestSearchRadius, scaleLength(half, scale));
    const pixelPoint centre = flattestCentre(image, radius).value_or(pixelPoint{radius - 1, radius - 1});
    const auto toSource = [scale](int position, int length) {
        return std::min(roundHalfUp(static_cast<float>(position) / scale), length - 1);
    };
    // For a 4000 x 3000 source and an image 1000 wide, half is 100 and scale 0.25. A centre at
    // (300, 200) becomes (1200, 800), and the 201 x 201 rectangle starts at (1100, 700).
    return intersection({toSource(centre.x, sourceSize.width) - half, toSource(centre.y, sourceSize.height) - half,
                         2 * half + 1, 2 * half + 1},
                        {0, 0, sourceSize.width, sourceSize.height});
}

float estimateNoiseLevel(const matrix& patch) {
    const localStatistics statistics(patch, kMeasuringRadius);
    std::vector<float> variances;
    forEachWholeWindow(patch, kMeasuringRadius, [&](int r, int c) {
        const float mean = statistics.mean(r, c);
        // A NaN must stay out of the list, because sorting needs values with a consistent order.
        if (mean > kDarkest && mean < kBrightest && !std::isnan(statistics.variance(r, c))) {
            variances.push_back(statistics.variance(r, c));
        }
    });
    std::ranges::sort(variances);
    // A 201 x 201 patch has 177 x 177 = 31329 whole windows, so at most 3132 variances are kept.
    // Fewer than ten leave none, and the test on the sum then also avoids a division by zero.
    variances.resize(variances.size() / kSamplesPerCalmOne);
    // Rounding can make the variances of a flat patch negative.
    const float sum = std::accumulate(variances.begin(), variances.end(), 0.0f);
    return sum > 0 ? std::sqrt(sum / static_cast<float>(variances.size())) : 0;
}

}  // namespace ZanthDeblur

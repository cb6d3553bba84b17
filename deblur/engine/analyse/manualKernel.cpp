/*
 * Draws a soft line through the centre of a small matrix and sets it in an odd square.
 * makeManualKernel chains the two steps; makeLineKernel computes one half of the line and mirrors
 * it, and padKernelToSquare pads or cuts the result about its centre.
 */
#include "deblur/engine/analyse/manualKernel.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/resample.h"

namespace ZanthDeblur {
namespace {

constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

// From the kernel's centre to one end of the line, with y pointing up.
struct halfStroke {
    float length;
    float cosine;
    float sine;

    // How much of the pixel at (x, y) the line covers.
    float coverage(float x, float y) const {
        // Signed distance from the line at right angles; a pixel loses coverage in step with it.
        float distance = y * cosine - x * sine;
        // Around and past the end, the distance to the end point replaces it, which rounds the
        // tip. For a horizontal line of length 6 the half is 2.5, so the pixel at x = 3 is 0.5
        // beyond the end and is half covered.
        if (std::sqrt(x * x + y * y) >= length && std::abs(distance) <= 1) {
            // Both forms give the position along the line; dividing by the larger of cosine and
            // sine avoids a divisor near 0.
            const float along =
                std::abs(cosine) >= std::abs(sine) ? (distance * sine + x) / cosine : (y - distance * cosine) / sine;
            const float beyondEnd = length - std::abs(along);
            distance = std::sqrt(distance * distance + beyondEnd * beyondEnd);
        }
        return std::max(0.0f, 1 + kEpsilon - std::abs(distance));
    }
};

halfStroke halfOf(float length, float angle) {
    const float half = (length - 1) * 0.5f;
    // A line looks the same after half a turn, so -30 becomes 150. An infinite angle turns into
    // NaN here and is drawn as horizontal.
    float degrees = std::fmod(angle, 180.0f);
    if (degrees < 0) {
        degrees += 180;
    }
    if (degrees < kEpsilon || std::isnan(degrees)) {
        return {half, 1, 0};
    }
    if (std::abs(degrees - 90) < kEpsilon) {
        return {half, 0, 1};
    }
    const double radians = degrees / 180 * std::numbers::pi_v<float>;
    return {half, static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

}  // namespace

matrix makeManualKernel(float length, float angle, int minimumSide, int maximumSide) {
    // What lies beyond the square's corners would only be cut off again.
    const auto longestUseful = static_cast<float>(2 * std::max(minimumSide, maximumSide));
    return padKernelToSquare(makeLineKernel(std::min(length, longestUseful), angle), minimumSide, maximumSide);
}

matrix makeLineKernel(float length, float angle) {
    // In this argument order a NaN length also becomes 1.
    length = std::max(1.0f, length);
    const halfStroke stroke = halfOf(length, angle);
    const float slack = length * kEpsilon;
    const float direction = signOf(stroke.cosine);
    // The slack stops a whole number from adding a nearly empty column: length 5 at angle 0 gives
    // just under 3, so a reach of 2 and a width of 5.
    const int reachX = std::abs(static_cast<int>(direction + stroke.cosine * stroke.length - slack));
    const int reachY = std::max(0, static_cast<int>(stroke.sine * stroke.length + 1 - slack));

    // Only the two quarters that the line runs through are drawn.
    matrix kernel(2 * reachY + 1, 2 * reachX + 1, 0);
    for (int y = 0; y <= reachY; ++y) {
        for (int step = 0; step <= reachX; ++step) {
            const int x = direction < 0 ? -step : step;
            const float value = stroke.coverage(static_cast<float>(x), static_cast<float>(y));
            // Here y points up while rows run down, hence the minus; the next line sets the same
            // value at the point opposite the centre.
            kernel(reachY - y, reachX + x) = value;
            kernel(reachY + y, reachX - x) = value;
        }
    }
    // The small extra term in the divisor holds the sum just under 1.
    scaleMatrix(kernel, kernel, 1 / (sumAbs(kernel) + length * length * kEpsilon));
    return kernel;
}

matrix padKernelToSquare(const matrix& kernel, int minimumSide, int maximumSide) {
    // The maximum is applied after the minimum and so wins over it. A 7 x 3 kernel with limits 31
    // and 151 gets a side of 31, with 12 rows above and below.
    const int side = makeOdd(std::min(std::max(minimumSide, 2 * std::max(kernel.rows, kernel.cols)), maximumSide));
    if (kernel.rows == side && kernel.cols == side) {
        return kernel;
    }
    const int rows = std::min(kernel.rows, side);
    const int cols = std::min(kernel.cols, side);
    const matrix kept = kernel.subView((kernel.rows - rows) / 2, (kernel.cols - cols) / 2, rows, cols);
    const int top = (side - rows) / 2;
    const int left = (side - cols) / 2;
    matrix square = padMatrix(kept, {top, side - rows - top, left, side - cols - left}, padMode::kConstant);
    // A cut takes away part of the sum, so the rest is scaled up again.
    if (kept.size() != kernel.size()) {
        normalizeKernel(square, square);
    }
    return square;
}

}  // namespace ZanthDeblur

// Sizes, points and rectangles in whole pixels, and the rounding that maps them between grids.
#pragma once

namespace ZanthDeblur {

struct pixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const pixelSize&) const = default;
};

struct pixelPoint {
    int x = 0;
    int y = 0;

    bool operator==(const pixelPoint&) const = default;
};

struct pixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const pixelRect&) const = default;
};

// trunc(value + 0.5): the nearest integer to a non-negative value, halves going up.
constexpr int roundHalfUp(double value) {
    const double raised = value + 0.5;
    return static_cast<int>(raised);
}

// Raises an even number by 1.
constexpr int makeOdd(int value) {
    return value | 1;
}

// The single-precision quotient of two counts.
constexpr float ratio(int numerator, int denominator) {
    return static_cast<float>(numerator) / static_cast<float>(denominator);
}

// The nearest integer to the single-precision product of a length and a scale.
constexpr int scaleLength(int length, float scale) {
    return roundHalfUp(static_cast<float>(length) * scale);
}

// The pixels that two rectangles share; all zero when there are none.
pixelRect intersection(const pixelRect& a, const pixelRect& b);

}  // namespace ZanthDeblur

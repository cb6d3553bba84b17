/*
 * Turns a slider's style, size and range into a thickness and a length: one unit for each step
 * between positions, plus a fixed allowance for the ends.
 */
#include "welkin/controls/sliders/SliderSizes.h"

#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/Math.h"

namespace Welkin {
namespace {

constexpr double kFewestDefaultPositions = 33.0;
constexpr double kMostDefaultPositions = 303.0;

bool HasLargeThumb(ESliderStyle style, EControlSize size) {
    return size == kControlSize_Large && style != kSlider_Dorvane;
}

}  // namespace

double GetSliderThickness(ESliderStyle style, EControlSize size) {
    return style == kSlider_Block || HasLargeThumb(style, size) ? 16.0 : 12.0;
}

double GetSliderLengthAllowance(ESliderStyle style, EControlSize size) {
    if (style == kSlider_Block) {
        return 9.0;
    }
    return HasLargeThumb(style, size) ? 17.0 : 13.0;
}

// The ends are rounded before they are counted: -2.5 to 2.5 becomes -3 to 3, which is 7 positions.
// A reversed range counts the same.
double CountSliderPositions(const SliderRange& range) {
    return std::abs(RoundHalfAwayFromZero(range.maximum) - RoundHalfAwayFromZero(range.minimum)) + 1;
}

double GetSliderLength(double positions, ESliderStyle style, EControlSize size) {
    return std::max(positions - 1, 0.0) + GetSliderLengthAllowance(style, size);
}

double GetSliderDefaultLength(const UlxGeneratorContext& context, ESliderStyle style, EControlSize size) {
    // Without positions in the layout, a range of 0 to 10 has 11, raised to 33; with an allowance
    // of 13 that makes 32 + 13 = 45 units.
    const double forRange =
        std::clamp(CountSliderPositions(ReadSliderRange(context)), kFewestDefaultPositions, kMostDefaultPositions);
    return GetSliderLength(ReadSliderPositions(context, static_cast<std::int32_t>(forRange)), style, size);
}

std::int32_t EaseBetween(std::int32_t from, std::int32_t to, double t) {
    constexpr double kQuarterTurn = std::numbers::pi_v<float> / 2;
    // Widened before subtracting, so that two distant integers can't overflow.
    const double distance = static_cast<double>(to) - from;
    const double eased = RoundHalfAwayFromZero(std::sin(std::min(t, 1.0) * kQuarterTurn) * distance);
    // From 0 to 10 at t = 0.5 the sine gives 7.07, hence 7. A negative distance is raised to 0,
    // which leaves `from`.
    return static_cast<std::int32_t>(from + std::max(std::min(eased, distance), 0.0));
}

}  // namespace Welkin

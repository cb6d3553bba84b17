// The size rules of the styled slider, which the controls that contain one share.
#pragma once

#include <cstdint>

#include "welkin/controls/sliders/SliderPane.h"
#include "welkin/layout/constants/ControlConstants.h"

namespace Welkin {

[[nodiscard]] double GetSliderThickness(ESliderStyle style, EControlSize size = kControlSize_Normal);
// What the two ends add to the distance between the first and the last position.
[[nodiscard]] double GetSliderLengthAllowance(ESliderStyle style, EControlSize size = kControlSize_Normal);
// One for each whole number of the range.
[[nodiscard]] double CountSliderPositions(const SliderRange& range);
[[nodiscard]] double GetSliderLength(double positions, ESliderStyle style, EControlSize size = kControlSize_Normal);
// For the "slider_positions" of the layout element, or else for its range.
[[nodiscard]] double GetSliderDefaultLength(const UlxGeneratorContext& context, ESliderStyle style,
                                            EControlSize size = kControlSize_Normal);

// Runs from `from` at t = 0 to `to` at t = 1 along a quarter of a sine wave. `from` when `to` lies below it.
[[nodiscard]] std::int32_t EaseBetween(std::int32_t from, std::int32_t to, double t);

}  // namespace Welkin

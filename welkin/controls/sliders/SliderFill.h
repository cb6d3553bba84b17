// The colours that a styled slider can show in its track.
#pragma once

#include <cstdint>

#include "welkin/layout/constants/ControlConstants.h"

namespace Welkin {

class CZanthSlider;
class UlxGeneratorContext;

struct SliderColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const SliderColor&) const = default;
};

// The colour at `t`, which runs from 0 at the minimum to 1 at the maximum. It comes in as white.
using SliderFillCallback = void (*)(double t, SliderColor& color, const CZanthSlider& slider, void* data);

struct SliderFill {
    ESliderFill kind = kSliderFill_None;
    // The three low bytes are RGB, CMY or HSV, as the kind says. A solid fill uses the first colour.
    std::uint32_t color1 = 0xFF000000;
    std::uint32_t color2 = 0xFFFFFFFF;
    SliderFillCallback callback = nullptr;
    void* data = nullptr;

    bool operator==(const SliderFill&) const = default;
};

[[nodiscard]] SliderFill ReadSliderFillSettings(const UlxGeneratorContext& context);

// The colour of a solid or gradient fill at `t`; mid grey for any other kind.
[[nodiscard]] SliderColor MixFillColor(const SliderFill& fill, double t);

}  // namespace Welkin

/*
 * Reads a slider's fill settings and computes the colour of a solid or gradient fill at a fraction
 * of its length.
 */
#include "welkin/controls/sliders/SliderFill.h"

#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/pixels/pixmap/PixelConversions.h"
#include "welkin/runtime/base/Math.h"

namespace Welkin {
namespace {

constexpr SliderColor kMidGrey{0x80, 0x80, 0x80};

// Mixes each of the three low bytes by itself and ignores the top one. `t` has to stay within 0 to
// 1 for the result to fit a byte; 0x00 and 0xFF at 0.5 give 127.5, rounded to 128.
SliderColor Blend(std::uint32_t from, std::uint32_t to, double t) {
    const auto channel = [&](int shift) {
        const double mixed = (from >> shift & 0xFF) * (1 - t) + (to >> shift & 0xFF) * t;
        return static_cast<std::uint8_t>(RoundHalfAwayFromZero(mixed));
    };
    return {channel(16), channel(8), channel(0)};
}

SliderColor FromCmy(SliderColor inks) {
    const auto invert = [](std::uint8_t ink) { return static_cast<std::uint8_t>(255 - ink); };
    return {invert(inks.red), invert(inks.green), invert(inks.blue)};
}

SliderColor FromHsv(SliderColor color) {
    HsvToRgb8(color.red, color.green, color.blue);
    return color;
}

}  // namespace

SliderFill ReadSliderFillSettings(const UlxGeneratorContext& context) {
    const SliderFill defaults;
    // The callback and its data stay null, so they have to be set in code.
    return {ReadSliderFill(context), ReadColor1(context, defaults.color1), ReadColor2(context, defaults.color2)};
}

SliderColor MixFillColor(const SliderFill& fill, double t) {
    const SliderColor solid = Blend(fill.color1, fill.color2, 0.0);
    // Mixed before conversion, so a gradient's steps run through the fill's own colour space: an
    // HSV one passes through the hues between its ends.
    const SliderColor gradient = Blend(fill.color1, fill.color2, t);
    switch (fill.kind) {
        case kSliderFill_SolidRGB: return solid;
        case kSliderFill_SolidCMY: return FromCmy(solid);
        case kSliderFill_SolidHSV: return FromHsv(solid);
        case kSliderFill_GradientRGB: return gradient;
        case kSliderFill_GradientCMY: return FromCmy(gradient);
        case kSliderFill_GradientHSV: return FromHsv(gradient);
        default: return kMidGrey;
    }
}

}  // namespace Welkin

// The colour-space suite.
#include "standin/Document.h"
#include "standin/Services.h"
#include "standin/Suites.h"

namespace StandIn {
namespace {

using namespace Kolvarium;

template <typename Sample, int kLargest>
SuiteResult ConvertPixels(ColorSpace from, ColorSpace to, Sample* pixels, int32_t pixelCount) {
    return Services::Answer(Call::ConvertColors, [&] {
        if (from != ColorSpace::CMYK || to != ColorSpace::RGB) {
            return kBadParameter;
        }
        for (Sample* pixel = pixels; pixel < pixels + 4 * static_cast<ptrdiff_t>(pixelCount); pixel += 4) {
            const auto fraction = [&](int channel) { return static_cast<float>(pixel[channel]) / kLargest; };
            const Color rgb = ToRgb(from, {fraction(0), fraction(1), fraction(2), fraction(3)});
            pixel[0] = 0;
            for (int channel = 0; channel < 3; ++channel) {
                pixel[channel + 1] = static_cast<Sample>(Quantize(rgb[channel], kLargest));
            }
        }
        return kSuccess;
    });
}

template <typename Sample, int kLargest>
SuiteResult ReduceTo8Bits(const Sample* source, uint8_t* destination, int16_t sampleCount) {
    return Services::Answer(Call::ConvertColors, [&] {
        for (int i = 0; i < sampleCount; ++i) {
            destination[i] = static_cast<uint8_t>(Quantize(static_cast<float>(source[i]) / kLargest, kLargest8));
        }
        return kSuccess;
    });
}

}  // namespace

const ColorSpaceSuite kColorSpaceSuite{
    .convert8 = ConvertPixels<uint8_t, kLargest8>,
    .convert16 = ConvertPixels<uint16_t, kLargest16>,
    .convert16To8 = ReduceTo8Bits<uint16_t, kLargest16>,
    .convert32To8 = ReduceTo8Bits<float, 1>,
};

}  // namespace StandIn

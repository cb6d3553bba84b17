// Cuts grey patches out of the image for the engine's estimation and analysis.
#pragma once

#include <cstdint>

#include "deblur/engine/image/matrix.h"
#include "deblur/filter/model/KernelSettings.h"

namespace Project {

struct LuminancePatch {
    ZanthDeblur::matrix luminance;      // 0 to 1.
    ZanthDeblur::byteMatrix saturated;  // 1 where a channel exceeds the threshold; empty when there is no test.
};

enum class LuminanceSource {
    kFull,    // Read from the host as needed.
    kSearch,  // The hub's reduced search source, which must be finished.
};

// The patch has the rectangle's size, and is 0 outside the source; also throughout for a CMYK image that the host
// cannot convert. The threshold is on the 8-bit scale at every depth.
[[nodiscard]] LuminancePatch CropSourceLuminance(const CIntRect& rect,
                                                 uint8_t saturationThreshold = KernelSettings::kNoSaturationTest,
                                                 LuminanceSource source = LuminanceSource::kFull);

}  // namespace Project

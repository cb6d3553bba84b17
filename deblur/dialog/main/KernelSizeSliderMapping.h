// The scale of the Duve Vozer Bounds slider. It is two straight pieces, so that the small sizes, which most shots need,
// get most of the track: the size 55 lies at 61.8 percent of it.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/controls/sliders/CCustomSlider.h"

namespace Project {

// A SliderValueMapper, for a range that reaches from below 55 to above it.
void KernelSizeSliderMapping(int32_t& offset, CNumber& value, SliderMapping direction, const CSliderControl& slider,
                             int32_t span);

}  // namespace Project

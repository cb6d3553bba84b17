// Opens the sliders to layout texts.
#pragma once

namespace Welkin {

void RegisterSliderBuilders();

}  // namespace Welkin

#include "welkin/controls/sliders/SliderBuilders.h"

#include "welkin/controls/sliders/CAngleSlider.h"
#include "welkin/controls/sliders/CEditSlider.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterSliderBuilders() {
    RegisterPaneBuilder<CAngleSlider>("CAngleSlider");
    RegisterPaneBuilder<CCustomSlider>("CCustomSlider");
    RegisterPaneBuilder<CEditSlider>("CEditSlider");
    RegisterPaneBuilder<CZanthSlider>("CZanthSlider");
}

}  // namespace Welkin

/*
 * Registers a pane builder for each of six slider classes, under the class's name as text.
 */
#include "welkin/controls/sliders/SliderBuilders.h"

#include "welkin/controls/sliders/CAngleSlider.h"
#include "welkin/controls/sliders/CEditPopupSlider.h"
#include "welkin/controls/sliders/CEditSlider.h"
#include "welkin/controls/sliders/CPopupSlider.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterSliderBuilders() {
    // The string is independent of the C++ name: if a class is renamed, layout texts still look
    // for the old string.
    RegisterPaneBuilder<CAngleSlider>("CAngleSlider");
    RegisterPaneBuilder<CCustomSlider>("CCustomSlider");
    RegisterPaneBuilder<CEditPopupSlider>("CEditPopupSlider");
    RegisterPaneBuilder<CEditSlider>("CEditSlider");
    RegisterPaneBuilder<CPopupSlider>("CPopupSlider");
    RegisterPaneBuilder<CZanthSlider>("CZanthSlider");
}

}  // namespace Welkin

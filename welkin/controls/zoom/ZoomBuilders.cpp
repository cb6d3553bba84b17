#include "welkin/controls/zoom/ZoomBuilders.h"

#include "welkin/controls/zoom/CZoomPanel.h"
#include "welkin/controls/zoom/CZoomProgressCombo.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterZoomBuilders() {
    RegisterPaneBuilder<CZoomPanel>("CZoomPanel");
    RegisterPaneBuilder<CZoomProgressCombo>("CZoomProgressCombo");
}

}  // namespace Welkin

#include "welkin/controls/tools/ToolBuilders.h"

#include "welkin/controls/tools/CToolButton.h"
#include "welkin/controls/tools/CToolGrid.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterToolBuilders() {
    RegisterPaneBuilder<CToolButton>("CToolButton");
    RegisterPaneBuilder<CToolGrid>("CToolGrid");
}

}  // namespace Welkin

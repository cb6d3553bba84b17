/*
 * Registers the core view classes with the layout builders by name, with CPane going through the
 * pane variant.
 */
#include "welkin/views/core/CoreBuilders.h"

#include "welkin/layout/generator/CPaneBuilder.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

void RegisterCoreViewBuilders() {
    RegisterViewBuilder<CView>("CView");
    RegisterViewBuilder<CContext>("CContext");
    RegisterPaneBuilder<CPane>("CPane");
}

}  // namespace Welkin

#include "welkin/controls/sizebars/SizeBarBuilders.h"

#include "welkin/controls/sizebars/CSizeBar.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterSizeBarBuilders() {
    RegisterPaneBuilder<CHorizontalSizeBar>("CHorizontalSizeBar");
    RegisterPaneBuilder<CSizeBar>("CSizeBar");
    RegisterPaneBuilder<CVerticalSizeBar>("CVerticalSizeBar");
}

}  // namespace Welkin

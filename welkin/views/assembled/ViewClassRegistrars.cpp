/*
 * Runs the core, window, pane and sheet registrations in turn, so that one call covers all four
 * groups.
 */
#include "welkin/views/assembled/ViewClassRegistrars.h"

#include "welkin/views/core/CoreBuilders.h"
#include "welkin/views/panes/PaneBuilders.h"
#include "welkin/views/sheets/SheetBuilders.h"
#include "welkin/views/windows/WindowBuilders.h"

namespace Welkin {

void ReferenceViewClassRegistrars() {
    RegisterCoreViewBuilders();
    RegisterWindowBuilders();
    RegisterPaneBuilders();
    RegisterSheetBuilders();
}

}  // namespace Welkin

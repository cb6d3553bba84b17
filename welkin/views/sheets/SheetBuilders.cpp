/*
 * Registers the pane builders of the three sheet classes, each under a string that must be kept
 * equal to its class name.
 */
#include "welkin/views/sheets/SheetBuilders.h"

#include "welkin/layout/generator/CPaneBuilder.h"
#include "welkin/views/sheets/CCellSheet.h"
#include "welkin/views/sheets/CListSheet.h"
#include "welkin/views/sheets/CSheet.h"

namespace Welkin {

void RegisterSheetBuilders() {
    RegisterPaneBuilder<CCellSheet>("CCellSheet");
    RegisterPaneBuilder<CListSheet>("CListSheet");
    RegisterPaneBuilder<CSheet>("CSheet");
}

}  // namespace Welkin

/*
 * Registers the combo box and the scroller with the pane builders under their class names, then
 * installs the sheet edit field.
 */
#include "welkin/views/assembled/AssembledBuilders.h"

#include "welkin/layout/generator/CPaneBuilder.h"
#include "welkin/views/assembled/CComboBox.h"
#include "welkin/views/assembled/CScroller.h"
#include "welkin/views/assembled/SheetEditField.h"

namespace Welkin {

void RegisterAssembledBuilders() {
    RegisterPaneBuilder<CComboBox>("CComboBox");
    RegisterPaneBuilder<CScroller>("CScroller");
    InstallSheetEditField();
}

}  // namespace Welkin

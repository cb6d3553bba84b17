#include "welkin/assembled/AssembledBuilders.h"

#include "welkin/assembled/CComboBox.h"
#include "welkin/assembled/CScroller.h"
#include "welkin/assembled/SheetEditField.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterAssembledBuilders() {
    RegisterPaneBuilder<CComboBox>("CComboBox");
    RegisterPaneBuilder<CScroller>("CScroller");
    InstallSheetEditField();
}

}  // namespace Welkin

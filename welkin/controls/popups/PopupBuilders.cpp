#include "welkin/controls/popups/PopupBuilders.h"

#include "welkin/controls/popups/CFlyoutPopup.h"
#include "welkin/controls/popups/CMenuBarPane.h"
#include "welkin/controls/popups/CMenuPopup.h"
#include "welkin/controls/popups/CRadioPopup.h"
#include "welkin/controls/popups/CWellPopup.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterPopupBuilders() {
    RegisterPaneBuilder<CFlyoutPopup>("CFlyoutPopup");
    RegisterPaneBuilder<CMenuBarPane>("CMenuBarPane");
    RegisterPaneBuilder<CMenuPopup>("CMenuPopup");
    RegisterPaneBuilder<CRadioPopup>("CRadioPopup");
    RegisterPaneBuilder<CWellPopup>("CWellPopup");
}

}  // namespace Welkin

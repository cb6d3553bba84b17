#include "welkin/controls/popups/PopupBuilders.h"

#include "welkin/controls/popups/CRadioPopup.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterPopupBuilders() {
    RegisterPaneBuilder<CRadioPopup>("CRadioPopup");
}

}  // namespace Welkin

#include "welkin/controls/buttons/ButtonBuilders.h"

#include "welkin/controls/buttons/CButton.h"
#include "welkin/controls/buttons/CCheckButton.h"
#include "welkin/controls/buttons/CCustomButton.h"
#include "welkin/controls/buttons/CIconButton.h"
#include "welkin/controls/buttons/CIconButtonDropDown.h"
#include "welkin/controls/buttons/CPushButton.h"
#include "welkin/controls/buttons/CRadioButton.h"
#include "welkin/controls/buttons/CSystemButton.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterButtonBuilders() {
    RegisterPaneBuilder<CButton>("CButton");
    RegisterPaneBuilder<CCheckButton>("CCheckButton");
    RegisterPaneBuilder<CCustomButton>("CCustomButton");
    RegisterPaneBuilder<CIconButton>("CIconButton");
    RegisterPaneBuilder<CIconButtonDropDown>("CIconButtonDropDown");
    RegisterPaneBuilder<CPushButton>("CPushButton");
    RegisterPaneBuilder<CRadioButton>("CRadioButton");
    RegisterPaneBuilder<CSystemButton>("CSystemButton");
}

}  // namespace Welkin

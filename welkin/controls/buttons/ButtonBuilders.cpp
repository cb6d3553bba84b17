#include "welkin/controls/buttons/ButtonBuilders.h"

#include "welkin/controls/buttons/CCheckButton.h"
#include "welkin/controls/buttons/CCustomButton.h"
#include "welkin/controls/buttons/CPushButton.h"
#include "welkin/controls/buttons/CSystemButton.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterButtonBuilders() {
    RegisterPaneBuilder<CCheckButton>("CCheckButton");
    RegisterPaneBuilder<CCustomButton>("CCustomButton");
    RegisterPaneBuilder<CPushButton>("CPushButton");
    RegisterPaneBuilder<CSystemButton>("CSystemButton");
}

}  // namespace Welkin

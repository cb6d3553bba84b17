#include "welkin/controls/groups/GroupBuilders.h"

#include "welkin/controls/groups/CFrameInsert.h"
#include "welkin/controls/groups/CGroupPane.h"
#include "welkin/controls/groups/CSwitchPane.h"
#include "welkin/controls/groups/CSwitchPopup.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterGroupBuilders() {
    RegisterPaneBuilder<CFrameInsert>("CFrameInsert");
    RegisterPaneBuilder<CGroupPane>("CGroupPane");
    RegisterPaneBuilder<CSwitchPane>("CSwitchPane");
    RegisterPaneBuilder<CSwitchPopup>("CSwitchPopup");
}

}  // namespace Welkin

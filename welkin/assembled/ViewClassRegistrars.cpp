#include "welkin/assembled/ViewClassRegistrars.h"

#include "welkin/assembled/AssembledBuilders.h"
#include "welkin/controls/buttons/ButtonBuilders.h"
#include "welkin/controls/groups/GroupBuilders.h"
#include "welkin/controls/images/ImageBuilders.h"
#include "welkin/controls/lists/ListBuilders.h"
#include "welkin/controls/native/NativeBuilders.h"
#include "welkin/controls/popups/PopupBuilders.h"
#include "welkin/controls/progress/ProgressBuilders.h"
#include "welkin/controls/scrollbars/ScrollbarBuilders.h"
#include "welkin/controls/sizebars/SizeBarBuilders.h"
#include "welkin/controls/sliders/SliderBuilders.h"
#include "welkin/controls/tabs/TabBuilders.h"
#include "welkin/controls/text/TextBuilders.h"
#include "welkin/controls/tools/ToolBuilders.h"
#include "welkin/controls/zoom/ZoomBuilders.h"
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
    RegisterAssembledBuilders();
    RegisterNativeBuilders();
    RegisterButtonBuilders();
    RegisterTextBuilders();
    RegisterListBuilders();
    RegisterPopupBuilders();
    RegisterGroupBuilders();
    RegisterTabBuilders();
    RegisterSizeBarBuilders();
    RegisterImageBuilders();
    RegisterToolBuilders();
    RegisterZoomBuilders();
    RegisterProgressBuilders();
    RegisterScrollbarBuilders();
    RegisterSliderBuilders();
}

}  // namespace Welkin

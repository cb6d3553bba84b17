/*
 * Makes six pane classes available to the layout generator by registering a builder for each under
 * the name of its class.
 */
#include "welkin/views/panes/PaneBuilders.h"

#include "welkin/layout/generator/CPaneBuilder.h"
#include "welkin/views/panes/CCasePane.h"
#include "welkin/views/panes/CFramePane.h"
#include "welkin/views/panes/CGridPane.h"
#include "welkin/views/panes/CScalePane.h"
#include "welkin/views/panes/CScrollPane.h"
#include "welkin/views/panes/CZoomPane.h"

namespace Welkin {

// A further class needs its header above and a line here, with the name that layouts use.
void RegisterPaneBuilders() {
    RegisterPaneBuilder<CCasePane>("CCasePane");
    RegisterPaneBuilder<CFramePane>("CFramePane");
    RegisterPaneBuilder<CGridPane>("CGridPane");
    RegisterPaneBuilder<CScalePane>("CScalePane");
    RegisterPaneBuilder<CScrollPane>("CScrollPane");
    RegisterPaneBuilder<CZoomPane>("CZoomPane");
}

}  // namespace Welkin

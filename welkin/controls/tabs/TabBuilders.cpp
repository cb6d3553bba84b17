/*
 * Registers four tab classes with the pane builders, each under its own class name, so the call
 * must come before a layout that uses those names is built.
 */
#include "welkin/controls/tabs/TabBuilders.h"

#include "welkin/controls/tabs/CTabEnclosurePane.h"
#include "welkin/controls/tabs/CTabPane.h"
#include "welkin/controls/tabs/CTabbedFrame.h"
#include "welkin/controls/tabs/CTabbedPane.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterTabBuilders() {
    RegisterPaneBuilder<CTabbedFrame>("CTabbedFrame");
    RegisterPaneBuilder<CTabbedPane>("CTabbedPane");
    RegisterPaneBuilder<CTabEnclosurePane>("CTabEnclosurePane");
    RegisterPaneBuilder<CTabPane>("CTabPane");
}

}  // namespace Welkin

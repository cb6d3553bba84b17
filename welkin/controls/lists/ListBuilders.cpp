#include "welkin/controls/lists/ListBuilders.h"

#include "welkin/controls/lists/CListBox.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterListBuilders() {
    RegisterPaneBuilder<CListBox>("CListBox");
}

}  // namespace Welkin

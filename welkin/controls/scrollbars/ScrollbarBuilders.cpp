/*
 * Makes the scroll bars and the size box known by name to the layout generator, and supplies the
 * function that creates a window's size box.
 */
#include "welkin/controls/scrollbars/ScrollbarBuilders.h"

#include "welkin/controls/scrollbars/CCustomScrollbar.h"
#include "welkin/controls/scrollbars/CScrollBar.h"
#include "welkin/controls/scrollbars/CSizeBox.h"
#include "welkin/layout/generator/CPaneBuilder.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

void RegisterScrollbarBuilders() {
    RegisterPaneBuilder<CCustomScrollbar>("CCustomScrollbar");
    RegisterPaneBuilder<CScrollBar>("CScrollBar");
    RegisterPaneBuilder<CSizeBox>("CSizeBox");
    // Only `live` is passed on, so a box made here starts as a grip, not a filler.
    SetSizeBoxMaker([](CWindow& window, const ViewSetup& setup, bool live) {
        MakePane<CSizeBox>(window, setup, SizeBoxOptions{.live = live});
    });
}

}  // namespace Welkin

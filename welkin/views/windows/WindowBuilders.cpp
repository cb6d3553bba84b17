/*
 * Ties class names to the window types that the layout generator can build, so that a layout can
 * ask for a window by name.
 */
#include "welkin/views/windows/WindowBuilders.h"

#include "welkin/layout/generator/CPaneBuilder.h"
#include "welkin/layout/generator/CWindowBuilder.h"
#include "welkin/views/windows/CDialog.h"
#include "welkin/views/windows/CDocumentWindow.h"
#include "welkin/views/windows/CFloater.h"
#include "welkin/views/windows/CMDIFrame.h"
#include "welkin/views/windows/CMDIPane.h"
#include "welkin/views/windows/CPopup.h"

namespace Welkin {

// The strings are the lookup keys and must match the names that layouts use; a class without a
// line here gets no builder from this function.
void RegisterWindowBuilders() {
    RegisterWindowBuilder<CWindow>("CWindow");
    RegisterWindowBuilder<CDialog>("CDialog");
    RegisterWindowBuilder<CAlert>("CAlert");
    RegisterWindowBuilder<CPopup>("CPopup");
    RegisterWindowBuilder<CDocumentWindow>("CDocumentWindow");
    RegisterWindowBuilder<CFloater>("CFloater");
    RegisterWindowBuilder<CToolbar>("CToolbar");
    RegisterWindowBuilder<CMDIFrame>("CMDIFrame");
    // Registered as a pane, since it goes inside a window and is not one itself.
    RegisterPaneBuilder<CMDIPane>("CMDIPane");
}

}  // namespace Welkin

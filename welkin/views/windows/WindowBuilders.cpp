#include "welkin/views/windows/WindowBuilders.h"

#include "welkin/layout/generator/CWindowBuilder.h"
#include "welkin/views/windows/CDialog.h"
#include "welkin/views/windows/CPopup.h"

namespace Welkin {

void RegisterWindowBuilders() {
    RegisterWindowBuilder<CWindow>("CWindow");
    RegisterWindowBuilder<CDialog>("CDialog");
    RegisterWindowBuilder<CAlert>("CAlert");
    RegisterWindowBuilder<CPopup>("CPopup");
}

}  // namespace Welkin

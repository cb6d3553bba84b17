#include "welkin/controls/native/NativeBuilders.h"

#include "welkin/controls/native/CSystemControl.h"
#include "welkin/controls/native/CSystemPane.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterNativeBuilders() {
    RegisterPaneBuilder<CSystemControl>("CSystemControl");
    RegisterPaneBuilder<CSystemPane>("CSystemPane");
}

}  // namespace Welkin

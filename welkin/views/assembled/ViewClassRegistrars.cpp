#include "welkin/views/assembled/ViewClassRegistrars.h"

#include "welkin/views/core/CoreBuilders.h"
#include "welkin/views/windows/WindowBuilders.h"

namespace Welkin {

void ReferenceViewClassRegistrars() {
    RegisterCoreViewBuilders();
    RegisterWindowBuilders();
}

}  // namespace Welkin

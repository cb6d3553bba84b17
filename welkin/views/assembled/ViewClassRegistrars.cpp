#include "welkin/views/assembled/ViewClassRegistrars.h"

#include "welkin/views/core/CoreBuilders.h"

namespace Welkin {

void ReferenceViewClassRegistrars() {
    RegisterCoreViewBuilders();
}

}  // namespace Welkin

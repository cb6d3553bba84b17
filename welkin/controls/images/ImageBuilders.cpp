#include "welkin/controls/images/ImageBuilders.h"

#include "welkin/controls/images/CStaticImage.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterImageBuilders() {
    RegisterPaneBuilder<CStaticImage>("CStaticImage");
}

}  // namespace Welkin

#include "welkin/controls/progress/ProgressBuilders.h"

#include "welkin/controls/progress/CProgressBar.h"
#include "welkin/controls/progress/CSystemProgress.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterProgressBuilders() {
    RegisterPaneBuilder<CProgressBar>("CProgressBar");
    RegisterPaneBuilder<CSystemProgress>("CSystemProgress");
}

}  // namespace Welkin

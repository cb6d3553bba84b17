// Where the plug-in's dialogs first appear, also before any preferences are stored.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/views/windows/CWindowPlacement.h"

namespace Project {

// Centred, with a third of the free space above. Without a size the layout gives one.
[[nodiscard]] inline CWindowPlacement MakeDialogPlacement(CDoublePoint size = {}) {
    constexpr double kUpperThird = -33.0;
    return {kMonitor_Main, size, {CWindowPlacement::kCentered, kUpperThird}};
}

}  // namespace Project

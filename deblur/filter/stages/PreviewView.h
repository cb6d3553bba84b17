// What the hub and the previews need of the pane that shows them.
#pragma once

#include <cstdint>

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {
class CPixProcess;
}

namespace Project {

class PreviewView {
public:
    // One unit of the stage's work under the pane's focus rectangle, else under its visible area. Answers the steps
    // done; 0 when that part is complete.
    virtual uint32_t StepVisibleTiles(CPixProcess& stage) = 0;
    // A preview has new pixels in `rect`, given in the device pixels of the hub's display rectangle. The pane redraws
    // that part and one view unit around it.
    virtual void OnPreviewTileDone(const CIntRect& rect) = 0;
    // The hub's status has changed: the pane redraws as a whole.
    virtual void OnPreviewStatusChanged() = 0;

protected:
    ~PreviewView() = default;
};

}  // namespace Project

/*
 * Draws a frame in the band between the pane's bounds and the larger rectangle that the style asks
 * for. The frame region is the difference of the two, so it leaves out the pane's own area.
 */
#include "welkin/views/core/CFrameBorder.h"

#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/views/core/CFrameGraphic.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

CRegion CFrameBorder::GetInteriorRegion(const CDoubleRect& bounds) const {
    return CRegion(GetOutsetRectForFrameStyle(bounds, style_));
}

CRegion CFrameBorder::GetFrameRegion(const CDoubleRect& bounds) const {
    return GetInteriorRegion(bounds) - GetOuterRegion(bounds);
}

void CFrameBorder::Draw(const CDrawArea& area, const CDoubleRect& bounds) {
    CFrameGraphic frame(GetOutsetRectForFrameStyle(bounds, style_), style_);
    if (frame.NeedsBackground() && GetOwner() != nullptr) {
        // The parent must be painted before the frame, which would otherwise be covered by it.
        GetOwner()->DrawParentBehind(area);
    }
    area.GetPort().DrawGraphic(frame);
}

}  // namespace Welkin

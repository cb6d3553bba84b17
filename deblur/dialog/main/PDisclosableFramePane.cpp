/*
 * Switches a frame pane between its full and its collapsed height, and draws the whole frame or
 * just a line along its top, depending on the state kept by SetDisclosed.
 */
#include "deblur/dialog/main/PDisclosableFramePane.h"

#include "welkin/graphics/theme/CDrawTools.h"

namespace Project {

void PDisclosableFramePane::SetDisclosed(bool disclosed) {
    if (disclosed == disclosed_) {
        return;
    }
    disclosed_ = disclosed;
    SetSize(GetWidth(), disclosed ? expandedHeight_ : kCollapsedHeight);
    Invalidate();
}

void PDisclosableFramePane::DrawContent(const CDrawArea& area) {
    if (disclosed_) {
        CFramePane::DrawContent(area);
        return;
    }
    DrawFrameBackground(area);
    if (GetFrameStyle() != kFrameEmpty) {
        CDoubleRect line = GetFrameLineRect();
        // Cut to a height of 1, the rectangle paints only the top edge.
        line.bottom = line.top + 1;
        area.GetPort().FillRect(line, GetDrawTools()->GetThemePaint57());
    }
}

}  // namespace Project

/*
 * Answers questions about the loupe windows and places menus for the preview. A missing pane or
 * manager counts as nothing to redraw and no window in the way, so callers need no test.
 */
#include "deblur/dialog/preview/PreviewContext.h"

#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "welkin/views/interaction/CMenu.h"

namespace Project {

void InvalidatePreviewPane() {
    if (PPreviewPane* pane = GetPreviewPane()) {
        pane->Invalidate();
    }
}

bool IsTwoUpViewShown() {
    const PPreviewManager* manager = GetPreviewManager();
    return manager != nullptr && manager->GetLoupeMode() == LoupeMode::kTwoUp;
}

bool IsUnderLoupeWindow(CDoublePoint point) {
    const PPreviewManager* manager = GetPreviewManager();
    return manager != nullptr &&
           (manager->GetFloatingLoupeRect().Contains(point) || manager->GetTwoUpRect().Contains(point));
}

void PopUpBeside(CMenu& menu, PPreviewPane& pane, const CMouseEvent& press) {
    constexpr CDoublePoint kGap(4, 0);
    if (!menu.ClosedSince(press.time)) {
        // The gap is added in screen coordinates: a press at (300, 200) on the screen gives (304,
        // 200).
        menu.PopUp(&pane, EventAt(press, pane.LocalToScreen(press.position) + kGap), 0.0, 0.5);
    }
}

}  // namespace Project

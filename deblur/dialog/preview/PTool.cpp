/*
 * Gives the preview tools their common handling of the loupes. A point passed to MoveLoupeTo
 * reaches a floating loupe directly, while for the docked one it waits in loupePoint_ until the
 * timer runs out and OnLoupeTimer delivers it.
 */
#include "deblur/dialog/preview/PTool.h"

#include "deblur/dialog/loupe/PDetailedPreviewPane.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "welkin/views/interaction/CToolSet.h"

namespace Project {

namespace {

constexpr double kLoupeDelay = 0.3;

}  // namespace

PTool::PTool(CToolGroup* group, const char* iconName, CObjID id)
    : CTool(group, iconName, id), loupeTimer_(kLoupeDelay) {
    loupeTimer_.SetCallback([this] { OnLoupeTimer(); });
}

void PTool::Activate() {
    if (PDetailedPreviewPane* loupe = GetDetailedPreviewPane()) {
        loupe->SetLocked(true);
    }
    GetPreviewManager()->HideLoupeWindows(Animate::kYes);
    GetDialog()->Refresh();
}

CTool* PTool::SubstituteZoomTool(CPointerEvent& event) const {
    if (!event.modifiers.HasAlt() && !event.modifiers.HasCommand()) {
        return nullptr;
    }
    // Only Command is cleared; Alt stays for the Zoom tool to read, as in the pane's own choice of
    // tool.
    event.modifiers.SetCommand(false);
    return GetToolSet()->FindToolById(kZoomTool);
}

void PTool::MoveLoupeTo(CDoublePoint point) {
    const PPreviewPane* pane = GetPreviewPane();
    if (!pane || !pane->IsOverVisibleImage(point)) {
        return;
    }
    PPreviewManager& manager = *GetPreviewManager();
    if (manager.GetLoupeMode() == LoupeMode::kDocked) {
        loupePoint_ = point;
        // Stopping and starting begins the delay anew, so the last of several clicks wins: after
        // clicks at 0 and 0.2 seconds the loupe moves once, at 0.5, to the second point.
        loupeTimer_.Stop();
        loupeTimer_.Start();
    } else {
        manager.SetLoupeCentre(pane->ViewToImagePoint(point), RegionSearch::kRun);
        manager.ShowFloatingLoupeAt(point);
    }
}

void PTool::OnLoupeTimer() {
    // Makes the timer fire once per request. The mode and the panes may have changed during the
    // delay, so they are tested again below.
    loupeTimer_.Stop();
    const PPreviewManager* manager = GetPreviewManager();
    PDetailedPreviewPane* loupe = GetDetailedPreviewPane();
    const PPreviewPane* pane = GetPreviewPane();
    if (manager && manager->GetLoupeMode() == LoupeMode::kDocked && loupe && pane) {
        loupe->SetLocked(true);
        // The point is converted only now, so it follows any zoom or scroll made during the delay.
        loupe->FollowPoint(pane->ViewToImagePoint(loupePoint_));
    }
}

}  // namespace Project

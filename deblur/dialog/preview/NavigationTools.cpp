/*
 * Handles panning and zooming in the preview, by clicks, drags and double clicks on the tool
 * buttons. The zoom tool decides only after tracking whether a press was a marquee or a click, and
 * it hands over to the hand tool while Command is held.
 */
#include "deblur/dialog/preview/NavigationTools.h"

#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/preview/OverlayGeometry.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "welkin/views/core/CPanner.h"
#include "welkin/views/interaction/CToolSet.h"
#include "welkin/views/interaction/StandardCursors.h"
#include "welkin/views/panes/CZoomTracker.h"

namespace Project {

namespace {

// A marquee no larger than this either way was meant as a click.
constexpr double kClickSlop = 4;

// The limit cursor appears when a click could change nothing: at the minimum zoom with Alt held,
// at the maximum without it, or over a view that is not the preview.
CCursor& ChooseZoomCursor(const PPreviewPane* pane, CModifierKeys keys) {
    if (pane == nullptr) {
        return GetZoomLimitCursor();
    }
    if (keys.HasAlt()) {
        return pane->GetZoom() > pane->GetZoomLimits().minimum ? GetZoomOutCursor() : GetZoomLimitCursor();
    }
    return pane->GetZoom() < pane->GetZoomLimits().maximum ? GetZoomInCursor() : GetZoomLimitCursor();
}

}  // namespace

PHandTool::PHandTool(CToolGroup* group) : PTool(group, "HandTool", kHandTool) {}

void PHandTool::AdjustCursor(CView&, const CPointerEvent&) {
    // The hand stays closed for as long as a tracker is running, even if the cursor is adjusted in
    // the middle of a drag.
    const CTracker* tracker = GetCurrentTracker();
    (tracker != nullptr && tracker->IsTracking() ? GetClosedHandCursor() : GetOpenHandCursor()).Set();
}

void PHandTool::Click(CView& view, const CMouseEvent& event) {
    if (&view == GetPreviewPane()) {
        // Set by hand, because the panner does not exist yet when the button goes down.
        GetClosedHandCursor().Set();
        CPanner(&view, kTrack_ScrollX | kTrack_ScrollY).Track(event);
    }
}

bool PHandTool::ToolButtonClicked(std::uint32_t count) {
    PPreviewPane* pane = GetPreviewPane();
    if (count == 2 && pane) {
        pane->ApplyFitScale(FitLimit::kShrinkOnly);
    }
    // A double click counts as handled even when there is no pane to fit.
    return count == 2;
}

PZoomTool::PZoomTool(CToolGroup* group) : PTool(group, "ZoomTool", kZoomTool) {}

CTool* PZoomTool::GetSubstituteTool(CPointerEvent& event) {
    if (!event.modifiers.HasCommand()) {
        return nullptr;
    }
    // The event is changed in place, so the hand tool receives it without Command or Alt and does
    // not take them for modifiers of its own.
    event.modifiers.SetCommand(false);
    event.modifiers.SetAlt(false);
    return GetToolSet()->FindToolById(kHandTool);
}

void PZoomTool::AdjustCursor(CView& view, const CPointerEvent& event) {
    ChooseZoomCursor(dynamic_cast<PPreviewPane*>(&view), event.modifiers).Set();
}

void PZoomTool::Click(CView& view, const CMouseEvent& event) {
    auto* pane = dynamic_cast<PPreviewPane*>(&view);
    if (pane == nullptr) {
        return;
    }
    // Taken now, because the tracking may scroll.
    const CDoublePoint clicked = pane->ImagePointToContent(event.position);
    CZoomTracker tracker(pane);
    tracker.Track(event);

    const CDoubleRect marquee = tracker.GetZoomRect();
    // The larger side decides: a marquee of 3 by 10 is zoomed to, while one of 4 by 4 is still a
    // click. An empty marquee is a click too, and then Alt chooses between zooming out and in.
    if (!marquee.IsEmpty() && LargerExtent(marquee.Size()) > kClickSlop) {
        pane->ZoomToRect(marquee);
        GetPreviewManager()->UpdateZoomAndClampCentre();
    } else if (event.modifiers.HasAlt()) {
        pane->ZoomOut(clicked);
    } else {
        pane->ZoomIn(clicked);
    }
}

// It takes the press, which would otherwise add a step of its own.
bool PZoomTool::MultiClick(CView& view, const CMouseEvent& event, std::uint32_t count) {
    for (std::uint32_t click = 1; click < count; ++click) {
        Click(view, event);
    }
    return true;
}

bool PZoomTool::ToolButtonClicked(std::uint32_t count) {
    PPreviewPane* pane = GetPreviewPane();
    // 1.0 is 100%, one image pixel to one pixel of the view.
    if (count == 2 && pane) {
        pane->SetZoom(1.0);
    }
    return count == 2;
}

}  // namespace Project

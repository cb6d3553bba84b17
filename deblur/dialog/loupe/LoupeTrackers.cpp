/*
 * Runs the drags that move the loupe, or the image under it. On a move the base class passes
 * DragBy the whole offset from the press and then refreshes the preview manager, so a subclass
 * just turns that offset into a new centre. Both kinds add it to the centre stored at
 * construction, not to the last step, so rounding errors do not pile up.
 */
#include "deblur/dialog/loupe/LoupeTrackers.h"

#include "deblur/dialog/loupe/LoupeGeometry.h"
#include "deblur/dialog/loupe/LoupePicture.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/loupe/PPreviewWindow.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/filter/model/ImageArea.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Project {

const LoupeTracker* LoupeTracker::GetRunning() {
    return dynamic_cast<const LoupeTracker*>(GetCurrentTracker());
}

void LoupeTracker::SetCursor(bool overDraggable) {
    CCursor& resting = overDraggable ? GetOpenHandCursor() : GetArrowCursor();
    (GetRunning() ? GetClosedHandCursor() : resting).Set();
}

LoupePixels LoupeTracker::GetPixels(const CIntRect& rect) const {
    return moved_ ? GetRoughSourcePixels(rect) : GetSourcePixels(rect);
}

bool LoupeTracker::TrackStarted() {
    GetClosedHandCursor().Set();
    GetPreviewManager()->Refresh();
    return true;
}

bool LoupeTracker::TrackMoved(bool moved, bool /*modifiersChanged*/) {
    if (moved) {
        // It is not reset when the pointer pauses, so GetPixels stays with the reduced source
        // until the drag is over.
        moved_ = true;
        DragBy(current_.position - start_.position);
        GetPreviewManager()->Refresh();
    }
    return true;
}

void LoupeTracker::TrackEnded(bool /*cancelled*/) {
    GetPreviewManager()->Refresh();
}

LoupePanTracker::LoupePanTracker(CView& view, float zoom)
    : LoupeTracker(&view),
      unitsPerPixel_(zoom / view.GetScaleFactor()),
      startCentre_(CIntPoint(GetPreviewManager()->GetLoupeCentre())) {}

void LoupePanTracker::DragBy(CDoublePoint offset) {
    // The image follows the pointer, so the centre goes the other way: at zoom 2 and scale 1, a
    // drag of 10 units to the right moves a centre at x 100 to 95. Clamping keeps it within the
    // image.
    const CDoublePoint centre = ClampInto(startCentre_ - offset / unitsPerPixel_, CDoubleRect(GetImageRect()));
    GetPreviewManager()->SetLoupeCentre(CDoublePoint::RoundDoublePoint(centre));
}

PHandTracker::PHandTracker(CView& dockedPane) : LoupePanTracker(dockedPane, GetPreviewManager()->GetLoupeZoom()) {}

void PHandTracker::TrackEnded(bool cancelled) {
    // Done once at the end instead of at each step, and ahead of the base's refresh.
    GetPreviewManager()->UpdateRegionAvailability();
    LoupeTracker::TrackEnded(cancelled);
}

PPreviewWindowTracker::PPreviewWindowTracker(PPreviewWindow& window)
    : LoupeTracker(0, &window), window_(window), startCentre_(window.GetCentreOnScreen()) {}

void PPreviewWindowTracker::Track(const CMouseEvent& press) {
    // The press goes through screen pixels into logical units, so that LogicalToDevice in DragBy
    // yields an offset in the screen pixels of startCentre_.
    LoupeTracker::Track(EventAt(press, window_.DeviceToLogical(window_.LocalToScreen(press.position))));
}

void PPreviewWindowTracker::DragBy(CDoublePoint offset) {
    const CDoublePoint centre = CDoublePoint::RoundDoublePoint(startCentre_ + window_.LogicalToDevice(offset));
    window_.SetCentreFromScreenPoint(centre);
    window_.MoveTo(centre, Animate::kNo);
}

void PPreviewWindowTracker::TrackEnded(bool cancelled) {
    GetPreviewManager()->UpdateRegionAvailability();
    LoupeTracker::TrackEnded(cancelled);
}

}  // namespace Project

/*
 * Turns a press and the moves after it into one outcome, leaving the edit itself to the subclass's
 * Drag.
 */
#include "deblur/dialog/preview/PreviewTracker.h"

#include "deblur/dialog/preview/OverlayGeometry.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/filter/model/ImageArea.h"
#include "welkin/runtime/process/CKeyboardMessage.h"

namespace Project {

PreviewTracker::PreviewTracker(PPreviewPane& pane)
    : CTracker(&pane, kTrack_ScrollX | kTrack_ScrollY | kTrack_Keys), pane_(pane) {}

DragOutcome PreviewTracker::Run(const CMouseEvent& press) {
    Track(press);
    // The outcome is never reset, so each press needs a new tracker.
    return outcome_;
}

CDoublePoint PreviewTracker::GetPressedPixel() const {
    return pane_.ViewToImagePoint(start_.position);
}

CDoublePoint PreviewTracker::GetCurrentPixel() const {
    return pane_.ViewToImagePoint(current_.position);
}

// The offset runs from the press, so the region passed in must be the one from that moment, not
// the last one moved. An offset of (2, -1) gives none; (2.6, -0.4) shifts by (3, 0).
std::optional<CFloatRect> PreviewTracker::MoveWithPointer(const CFloatRect& region) const {
    constexpr double kDeadZone = 2;
    if (LargerExtent(GetPixelOffset()) <= kDeadZone) {
        return {};
    }
    return CFloatRect(ShiftIntoImage(CIntRect(region) + CIntPoint::RoundDoublePoint(GetPixelOffset())));
}

bool PreviewTracker::TrackMoved(bool moved, bool /*modifiersChanged*/) {
    // Once a drag, it stays one, even if the pointer returns to its start.
    if (moved && Drag()) {
        outcome_ = DragOutcome::kDragged;
    }
    return true;
}

bool PreviewTracker::HandleKey(const CKeyboardMessage& message) {
    if (message.IsEscapeKey()) {
        EndTracking();
    }
    return true;
}

void PreviewTracker::TrackEnded(bool cancelled) {
    if (cancelled) {
        // Overrides a drag already noted, which tells the caller to undo it.
        outcome_ = DragOutcome::kCancelled;
    }
}

}  // namespace Project

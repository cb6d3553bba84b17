// The zoom pane's clicks, wheel and cursors.
#include <cmath>

#include "welkin/runtime/base/Math.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/views/core/CButtonControl.h"
#include "welkin/views/core/CPanner.h"
#include "welkin/views/interaction/StandardCursors.h"
#include "welkin/views/panes/CZoomPane.h"
#include "welkin/views/panes/CZoomTracker.h"
#include "welkin/views/panes/SpaceKeyGuard.h"
#include "welkin/views/windows/WindowRoles.h"

namespace Welkin {

namespace {

// A marquee no larger than this either way was meant as a click.
constexpr double kClickSlop = 4.0;
constexpr double kWheelStepsPerRung = 10.0;

// A null messenger fails both casts and counts as no button.
bool IsNativeButton(const CMessenger* messenger) {
    return dynamic_cast<const NativeControl*>(messenger) != nullptr &&
           dynamic_cast<const CButtonControl*>(messenger) != nullptr;
}

}  // namespace

bool CZoomPane::WheelZooms() {
    return GetProcess() != nullptr && GetProcess()->GetHostZScW();
}

void CZoomPane::MouseEnter(const CPointerEvent&) {
    SetPointerInside(true);
}

void CZoomPane::MouseLeave() {
    SetPointerInside(false);
}

// Acts on a change alone, so that repeated enters or leaves cannot unbalance the count that the
// panes share.
void CZoomPane::SetPointerInside(bool inside) {
    if (std::exchange(pointerInside_, inside) != inside) {
        inside ? SuspendButtonSpaceKey() : ResumeButtonSpaceKey();
    }
}

// With the pointer elsewhere, a focused native button keeps the Space bar for itself.
bool CZoomPane::PansWith(CModifierKeys modifiers) const {
    return modifiers.HasSpace() && (pointerInside_ || !IsNativeButton(GetCurrentTarget()));
}

void CZoomPane::AdjustCursor(const CPointerEvent& event) {
    const CModifierKeys keys = event.modifiers;
    // Comes before the modifier tests, so while the wheel zooms by preference, Alt and Command do
    // not change the cursor unless Space is held too.
    if (WheelZooms() && !keys.HasSpace()) {
        GetZoomLimitCursor().Set();
    } else if (keys.HasAlt()) {
        GetZoomOutCursor().Set();
    } else if (keys.HasCommand()) {
        GetZoomInCursor().Set();
    } else if (PansWith(keys)) {
        GetOpenHandCursor().Set();
    } else {
        GetCrosshairCursor().Set();
    }
}

// Tests Alt, Command and Space in the same order as AdjustCursor. Alt with Command zooms out.
void CZoomPane::LeftMouseDown(const CMouseEvent& event) {
    if (event.modifiers.HasAlt()) {
        TrackZoom(event, ZoomDirection::kOut);
    } else if (event.modifiers.HasCommand()) {
        TrackZoom(event, ZoomDirection::kIn);
    } else if (PansWith(event.modifiers)) {
        TrackPan(event);
    } else {
        PlainClick(event);
    }
}

void CZoomPane::TrackZoom(const CMouseEvent& event, ZoomDirection direction) {
    // Taken now, because the tracking may scroll.
    const CDoublePoint clicked = ImagePointToContent(event.position);
    if (direction == ZoomDirection::kOut) {
        ZoomOut(clicked);
        return;
    }
    CZoomTracker tracker(this);
    tracker.Track(event);
    const CDoubleRect rect = tracker.GetZoomRect();
    // The tracker counts the units under both corners, so a drag of 3 units each way makes 4 by 4
    // and is still a click. A drag of 3 by 40 makes 4 by 41 and zooms to the rectangle.
    if (rect.IsEmpty() || (rect.Width() <= kClickSlop && rect.Height() <= kClickSlop)) {
        ZoomIn(clicked);
    } else {
        ZoomToRect(rect);
    }
}

void CZoomPane::TrackPan(const CMouseEvent& event) {
    CPanner panner(this, kTrack_ScrollX | kTrack_ScrollY);
    GetClosedHandCursor().Set();
    panner.Track(event);
}

bool CZoomPane::HandleWheel(const CPointerEvent& event, WheelAxis axis, double amount) {
    if (!RespondsToUser() || !(event.modifiers.HasAlt() || WheelZooms())) {
        return CScalePane::HandleWheel(event, axis, amount);
    }
    // Zero has no direction, and the tests below would take it for zooming out. The event still
    // counts as handled.
    if (amount == 0) {
        return true;
    }
    if (event.modifiers.HasExtra()) {
        amount < 0 ? ZoomIn() : ZoomOut();
    } else {
        ZoomByTenth(amount < 0 ? ZoomDirection::kIn : ZoomDirection::kOut);
    }
    return true;
}

// Finds the two rungs around the zoom, counts the tenths already covered between them and goes one
// further. From 1.34 inwards the rungs are 1 and 2, 3.4 rounds to 3, and the zoom becomes 1.4.
// Outwards from 1.5 they are 2 and 1, 5 tenths are covered, and the sixth gives 1.4.
void CZoomPane::ZoomByTenth(ZoomDirection direction) {
    const bool in = direction == ZoomDirection::kIn;
    const double to = in ? NextZoomIn(zoom_) : NextZoomOut(zoom_);
    const double from = in ? NextZoomOut(to) : NextZoomIn(to);
    // There is no further rung that way, or the two coincide and the division below would be by
    // zero.
    if (to == zoom_ || to == from) {
        return;
    }
    const double stepsTaken = RoundHalfAwayFromZero((zoom_ - from) / (to - from) * kWheelStepsPerRung);
    // The clamp matters for a zoom outside the two rungs. From 20 outwards, with a maximum of 16,
    // the rungs are 16 and 12; the count is negative, and the zoom lands on 16.
    SetZoom(std::lerp(from, to, std::clamp((stepsTaken + 1) / kWheelStepsPerRung, 0.0, 1.0)));
}

}  // namespace Welkin

/*
 * Moves a view's content with the pointer. Track notes the port origin and scroll position at the
 * press before it enters CTracker's loop, which returns only when the tracking is over. TrackMove
 * works out each target from those starting values, so clamping errors do not add up, and scrolls
 * by the difference from lastPosition_.
 */
#include "welkin/views/core/CPanner.h"

#include <cmath>

#include "welkin/views/core/CContext.h"

namespace Welkin {

// kTrack_ClampToContent is dropped too: it would clamp start_ but not the current_ that TrackMove
// sets, so a press outside the content would begin with a jump.
CPanner::CPanner(CView* view, std::uint32_t options)
    : CTracker(view, options & (kTrack_Keys | kTrack_OtherButtons | kTrack_Idle)),
      pansX_((options & kTrack_ScrollX) != 0),
      pansY_((options & kTrack_ScrollY) != 0) {}

void CPanner::Track(const CMouseEvent& press) {
    if (GetContext() != nullptr) {
        startPortOrigin_ = GetContext()->GetWindowPort().GetOrigin();
        startPosition_ = lastPosition_ = GetView()->GetScrollPosition();
        CTracker::Track(press);
    }
}

bool CPanner::TrackMove(const CPointerEvent& event) {
    CWindowPort& port = GetContext()->GetWindowPort();
    const CSavedPortState saved(port);
    // The pointer is measured in the coordinates that the view had at the press, which do not move with it.
    port.SetOrigin(startPortOrigin_);
    current_ = EventAt(event, port.ScreenToPortPoint(event.position));

    const CDoublePoint move = ConfineToAxis(start_.position - current_.position);
    // Pressed at x 100 with the view at 40, a pointer at 70 gives a move of 30 and a target of 70.
    const CDoublePoint target = GetView()->ClampScrollPosition(startPosition_ + move);
    const CDoublePoint delta = target - lastPosition_;
    if (IsNegligibleScroll(delta)) {
        // lastPosition_ stays, so the small rest counts towards the next move.
        return false;
    }
    GetView()->ScrollBy(delta);
    FollowScroll(delta);
    GoOnIf(PanStep());
    lastPosition_ = target;
    return true;
}

CDoublePoint CPanner::ConfineToAxis(CDoublePoint move) const {
    const CDoublePoint alongX(move.x, 0.0);
    const CDoublePoint alongY(0.0, move.y);
    if (pansX_ != pansY_) {
        return pansX_ ? alongX : alongY;
    }
    const CModifierKeys keys = current_.modifiers;
    if (!pansX_ || !keys.HasShift()) {
        return move;
    }
    if (keys.HasAlt() || keys.HasCommand()) {
        return keys.HasAlt() ? alongX : alongY;
    }
    return std::abs(move.x) > std::abs(move.y) ? alongX : alongY;
}

}  // namespace Welkin

/*
 * Tracks the mouse from a press and reports whether a distance or time limit was reached before
 * the wait ended. The tracking hooks return false once exceeded_ is set, which ends the tracking,
 * and Run then returns that flag.
 */
#include "welkin/views/core/CMouseWait.h"

#include <cmath>

#include "welkin/views/core/CView.h"

namespace Welkin {

CMouseWait::CMouseWait(CView* view) : CTracker(0, view->GetContext()), pressedView_(view) {}

bool CMouseWait::Run(const CMouseEvent& press, std::optional<CDoublePoint> distance, std::optional<double> seconds) {
    distance_ = distance;
    seconds_ = seconds;
    exceeded_ = false;
    // Idle calls matter only to a time limit.
    SetWantsIdle(seconds.has_value());
    Track(EventAt(press, pressedView_->DeviceToLogical(pressedView_->LocalToScreen(press.position))));
    return exceeded_;
}

bool CMouseWait::CheckDistance() {
    const CDoublePoint move = current_.position - start_.position;
    // Either axis is enough: with a limit of (4, 4), a move of (-5, 1) reaches it.
    if (distance_ && (std::abs(move.x) >= distance_->x || std::abs(move.y) >= distance_->y)) {
        exceeded_ = true;
    }
    return !exceeded_;
}

// A distance of zero is reached without moving.
bool CMouseWait::TrackStarted() {
    return CheckDistance();
}

bool CMouseWait::TrackMoved(bool, bool) {
    return CheckDistance();
}

bool CMouseWait::TrackIdle(double now) {
    if (seconds_ && now - start_.time >= *seconds_) {
        exceeded_ = true;
    }
    return !exceeded_;
}

void CMouseWait::TrackEnded(bool cancelled) {
    exceeded_ = exceeded_ && !cancelled;
}

}  // namespace Welkin

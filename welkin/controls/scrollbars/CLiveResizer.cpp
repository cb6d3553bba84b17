/*
 * Turns pointer movement into a new client size for a window. TrackStarted fixes the monitor, the
 * size limits and the starting size for the whole gesture. TrackMoved then confines the pointer,
 * drops one axis if Shift asks for it, and applies the limited sum of starting size and movement.
 * TrackEnded clears the resizing state set at the start.
 */
#include "welkin/controls/scrollbars/CLiveResizer.h"

#include <algorithm>
#include <cmath>

#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

namespace {

CDoublePoint ConstrainToAxis(CDoublePoint delta, CModifierKeys modifiers) {
    if (!modifiers.HasShift()) {
        return delta;
    }
    // With Shift alone, (30, -20) becomes (30, 0); equal changes go to the height.
    const bool horizontal = modifiers.HasAlt() || (!modifiers.HasCommand() && std::abs(delta.x) > std::abs(delta.y));
    return horizontal ? CDoublePoint(delta.x, 0.0) : CDoublePoint(0.0, delta.y);
}

// The lower limit wins where the two cross.
CDoublePoint Limit(CDoublePoint point, CDoublePoint least, CDoublePoint most) {
    return {std::max(std::min(point.x, most.x), least.x), std::max(std::min(point.y, most.y), least.y)};
}

}  // namespace

CLiveResizer::CLiveResizer(CWindow& window) : CTracker(0, &window), window_(window) {}

bool CLiveResizer::TrackStarted() {
    GetDesktop()->UpdateMonitors();
    const MonitorRecord& monitor = GetDesktop()->GetMonitorAtPoint(window_.GetScreenOrigin());
    monitorBounds_ = monitor.GetBounds();
    workArea_ = monitor.GetWorkArea();
    size_ = startSize_ = window_.GetClientSize();
    minimumSize_ = window_.GetMinimumSize();
    maximumSize_ = window_.GetMaximumSize();
    window_.SetResizing(true);
    return true;
}

// A pointer on another monitor is taken as it is.
CDoublePoint CLiveResizer::KeepInWorkArea(CDoublePoint point) const {
    const CDoublePoint pixel = window_.LogicalToDevice(point);
    if (!monitorBounds_.Contains(pixel)) {
        return point;
    }
    // The right and bottom edges lie one past the last pixel: a work area that ends at 1920 stops
    // the pointer at 1919.
    return window_.DeviceToLogical(Limit(pixel, workArea_.TopLeft(), workArea_.BottomRight() - CDoublePoint(1.0, 1.0)));
}

bool CLiveResizer::TrackMoved(bool, bool) {
    // Measured from the press rather than the last move, so movement lost to a limit does not add
    // up.
    const CDoublePoint delta = ConstrainToAxis(KeepInWorkArea(current_.position) - start_.position, current_.modifiers);
    const CDoublePoint size = Limit(startSize_ + delta, minimumSize_, maximumSize_);
    if (std::exchange(size_, size) != size) {
        window_.SetClientSize(size.x, size.y);
        window_.Update();
        CWindow::RepaintAllWindows();
    }
    return true;
}

void CLiveResizer::TrackEnded(bool) {
    window_.SetResizing(false);
}

}  // namespace Welkin

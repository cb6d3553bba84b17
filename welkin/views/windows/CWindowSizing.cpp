// How a window follows the system's moving and sizing of it, and tells its supervisors.
#include <algorithm>

#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/runtime/base/Math.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

namespace {

// In view units. FollowClientSize treats two sizes closer than this as equal, so rounding between
// pixels and view units causes no layout.
constexpr double kSizeTolerance = 0.00005;
constexpr double kLargestTrackSize = 32767.0;
// Lets the frame reach beyond the screen, so that the client area can cover all of it. Not for the maximized size,
// which would then push the right and bottom of the client area off the screen.
constexpr LONG kFrameAllowance = 64;
// Limits from here up get no allowance. The largest one that does is 16319, which becomes 16383.
constexpr LONG kAllowanceLimit = 16320;

// One axis of a MINMAXINFO. The members are references, so ApplyLimits writes straight into the
// system's structure and serves width and height alike.
struct AxisLimits {
    LONG& minimumTrack;
    LONG& maximumTrack;
    LONG& maximized;
};

// The sizes and the border are view units, the limits pixels.
void ApplyLimits(const AxisLimits& limits, double minimum, double maximum, double border, double scale) {
    // The frame is added before scaling because the system's limits are for the whole window: a
    // minimum of 200 with a border of 16 at scale 1.5 gives 324 pixels. Clamping comes before the
    // cast, since a double beyond the range of LONG has no defined conversion.
    const auto toPixels = [&](double size) {
        return static_cast<LONG>(std::clamp(RoundToDevice((size + border) * scale), 1.0, kLargestTrackSize));
    };
    // This widens the system's own limit, and it stays in force only where the window sets no
    // maximum of its own below.
    if (limits.maximumTrack < kAllowanceLimit) {
        limits.maximumTrack += kFrameAllowance;
    }
    limits.minimumTrack = toPixels(minimum);
    if (maximum < CWindow::kUnlimitedSide) {
        limits.maximumTrack = toPixels(maximum);
    }
    // Must come last, when the track limit is final: a window with a maximum size does not grow
    // past it when maximized.
    limits.maximized = std::min(limits.maximized, limits.maximumTrack);
}

// Trims an odd width or height by one pixel on the side being dragged, so the opposite side stays
// put. With edges 0 and 101, a drag of the right edge gives 0 and 100, and a drag of the left edge
// gives 1 and 101.
void MakeSizeEven(RECT& rect, WPARAM edge) {
    const LONG oddWidth = (rect.right - rect.left) & 1;
    const LONG oddHeight = (rect.bottom - rect.top) & 1;
    if (edge == WMSZ_RIGHT || edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMRIGHT) {
        rect.right -= oddWidth;
        rect.bottom -= oddHeight;
    } else if (edge == WMSZ_LEFT || edge == WMSZ_TOP || edge == WMSZ_TOPLEFT) {
        rect.left += oddWidth;
        rect.top += oddHeight;
    }
}

}  // namespace

// The state bit and the operations of either moving or resizing.
struct CWindow::FrameChange {
    std::uint32_t state;
    // Changes the state bit and sends the matching start or end, but does nothing when the bit
    // already has that value.
    void (CWindow::*setUnderWay)(bool);
    void (CWindow::*started)();
    void (CWindow::*continued)();
    void (CWindow::*ended)();
};

void CWindow::SendFrameChange(CObjID id, EChangeKind kind) {
    RouteValue(CValueMessage(this, id, kind));
}

void CWindow::ResizeStarted() {
    SendFrameChange(kMessageWindowResize, EChangeKind::kTrackingBegan);
}

void CWindow::ResizeContinued() {
    SendFrameChange(kMessageWindowResize, EChangeKind::kTrackingMoved);
}

// The end of tracking goes out before the final change, so a receiver that ignores tracking can
// act on the one kChanged.
void CWindow::ResizeEnded() {
    SendFrameChange(kMessageWindowResize, EChangeKind::kTrackingEnded);
    SendFrameChange(kMessageWindowResize, EChangeKind::kChanged);
}

void CWindow::MoveStarted() {
    SendFrameChange(kMessageWindowMove, EChangeKind::kTrackingBegan);
}

void CWindow::MoveContinued() {
    SendFrameChange(kMessageWindowMove, EChangeKind::kTrackingMoved);
}

void CWindow::MoveEnded() {
    SendFrameChange(kMessageWindowMove, EChangeKind::kTrackingEnded);
    SendFrameChange(kMessageWindowMove, EChangeKind::kChanged);
}

// The bit changes before the message goes out, so a receiver that asks IsResizing gets the new
// answer. A call that changes nothing sends nothing, which lets EndSizeMove call this after every
// drag.
void CWindow::SetResizing(bool on) {
    if (on != IsResizing()) {
        SetState(WindowState::kResizing, on);
        on ? ResizeStarted() : ResizeEnded();
    }
}

void CWindow::SetMoving(bool on) {
    if (on != IsMoving()) {
        SetState(WindowState::kMoving, on);
        on ? MoveStarted() : MoveEnded();
    }
}

// A change that is no step of a drag is a whole gesture by itself.
void CWindow::AnnounceFrameChange(const FrameChange& change) {
    if (!IsVisible()) {
        return;
    }
    // Neither in the system's loop nor already under way, as when code resizes the window. The
    // state bit stays clear throughout, so nothing is left for EndSizeMove to close.
    if (!HasState(change.state | WindowState::kInSizeMoveLoop)) {
        (this->*change.started)();
        (this->*change.continued)();
        (this->*change.ended)();
        return;
    }
    // The first step of a drag sends the start, later ones only the continuation. Three WM_SIZE in
    // one drag give one start, three continuations and, from EndSizeMove, the end and the change.
    if (!HasState(change.state)) {
        (this->*change.setUnderWay)(true);
    }
    (this->*change.continued)();
}

void CWindow::SyncClientSize() {
    FollowClientSize(GetClientSize());
}

// Takes the client size in view units and lays the root out to it. Several handlers call this for
// one change of size; those that bring the size the window already has return at the first test.
void CWindow::FollowClientSize(CDoublePoint size) {
    const bool same =
        IsNearlyEqual(size.x, GetWidth(), kSizeTolerance) && IsNearlyEqual(size.y, GetHeight(), kSizeTolerance);
    // A minimized or empty client area must not reach the layout, so the views keep their last
    // real size until the window is restored.
    if (same || size.x <= 0.0 || size.y <= 0.0 || ::IsIconic(handle_)) {
        return;
    }
    ResizeRootTo(size);
    // Paints the frame and the content at once. WM_PAINT would otherwise wait until the queue has
    // nothing else, and the content would trail behind the dragged edge.
    if (IsSyncRedraw()) {
        ::RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        Update();
    }
}

LRESULT CWindow::OnEnterSizeMove(const NativeMessage& message) {
    const LRESULT result = DefaultWindowProc(message);
    SetState(WindowState::kInSizeMoveLoop, true);
    return result;
}

// The loop bit must go first. If a receiver of the end message resizes the window again, that
// change then counts as a whole gesture; with the bit still set it would start a drag that nothing
// ends. A loop in which nothing moved sends no messages.
void CWindow::EndSizeMove() {
    SetState(WindowState::kInSizeMoveLoop, false);
    SetResizing(false);
    SetMoving(false);
}

LRESULT CWindow::OnExitSizeMove(const NativeMessage& message) {
    EndSizeMove();
    return DefaultWindowProc(message);
}

LRESULT CWindow::OnSize(const NativeMessage& message) {
    // The default procedure of an MDI frame would stretch the MDI client over the whole window.
    const LRESULT result = HasState(WindowState::kMDIFrame) ? 0 : DefaultWindowProc(message);
    // The views follow before the state is set and the change announced, so receivers find the new
    // layout.
    SyncClientSize();
    if (message.wParam == SIZE_RESTORED) {
        SetNormalSize();
    } else if (message.wParam == SIZE_MINIMIZED) {
        SetMinimized();
    } else if (message.wParam == SIZE_MAXIMIZED) {
        SetMaximized();
    }
    AnnounceFrameChange({WindowState::kResizing, &CWindow::SetResizing, &CWindow::ResizeStarted,
                         &CWindow::ResizeContinued, &CWindow::ResizeEnded});
    return result;
}

LRESULT CWindow::OnMove(const NativeMessage& message) {
    const LRESULT result = DefaultWindowProc(message);
    SyncClientSize();
    AnnounceFrameChange({WindowState::kMoving, &CWindow::SetMoving, &CWindow::MoveStarted, &CWindow::MoveContinued,
                         &CWindow::MoveEnded});
    return result;
}

LRESULT CWindow::OnSizing(const NativeMessage& message) {
    // The rectangle is the system's own, in screen pixels, and what is written there becomes the
    // size of the window for this step.
    if (GetScaleFactor() > 1.0F) {
        MakeSizeEven(*reinterpret_cast<RECT*>(message.lParam), message.wParam);
    }
    return DefaultWindowProc(message);
}

// The default procedure sends WM_SIZE and WM_MOVE from within this message, so the new size is
// applied ahead of them and checked against the real client area afterwards.
LRESULT CWindow::OnWindowPosChanged(const NativeMessage& message) {
    const auto& position = *reinterpret_cast<const WINDOWPOS*>(message.lParam);
    const CDoublePoint border = GetFrameInsets().Size();
    // With SWP_NOSIZE, cx and cy carry no new size. Otherwise they measure the whole window in
    // pixels: 1632 at scale 2 is 816 view units, and a border of 16 leaves a client width of 800.
    if ((position.flags & SWP_NOSIZE) == 0) {
        FollowClientSize(DeviceToLogical(CDoublePoint(position.cx, position.cy)) - border);
    }
    const LRESULT result = DefaultWindowProc(message);
    SyncClientSize();
    return result;
}

LRESULT CWindow::OnGetMinMaxInfo(const NativeMessage& message) {
    // The default procedure runs first, so that the limits below have the last word.
    const LRESULT result = DefaultWindowProc(message);
    auto& info = *reinterpret_cast<MINMAXINFO*>(message.lParam);
    const CDoublePoint minimum = GetMinimumSize();
    const CDoublePoint maximum = GetMaximumSize();
    const CDoublePoint border = GetFrameInsets().Size();
    const double scale = GetScaleFactor();
    ApplyLimits({info.ptMinTrackSize.x, info.ptMaxTrackSize.x, info.ptMaxSize.x}, minimum.x, maximum.x, border.x,
                scale);
    ApplyLimits({info.ptMinTrackSize.y, info.ptMaxTrackSize.y, info.ptMaxSize.y}, minimum.y, maximum.y, border.y,
                scale);
    return result;
}

LRESULT CWindow::OnDpiChanged(const NativeMessage& message) {
    // The new DPI against 96: 144 gives a scale of 1.5.
    const double scale = LOWORD(message.wParam) / double{USER_DEFAULT_SCREEN_DPI};
    // The SetWindowPos below can itself bring another WM_DPICHANGED, which changingDpi_ turns
    // away.
    if (changingDpi_ || !GetSDKWrapper().GetImpl().IsPerMonitor() ||
        IsNearlyEqual(scale, GetScaleFactor(), kScaleTolerance)) {
        return 0;
    }
    const ScopedValue changing(changingDpi_, true);
    const CIntRect suggested = FromRECT(*reinterpret_cast<const RECT*>(message.lParam));
    // Must precede SetWindowPos, whose size messages arrive inside that call and convert between
    // pixels and view units.
    SetDCScale(dc_, scale);

    CIntPoint size = suggested.Size();
    // A resizable window is cut to the monitor's work area, though never below its minimum. A
    // suggested width of 2400 on an area of 1920 becomes 1920; if the minimum were 2000 pixels, it
    // would become 2000.
    if (HasState(WindowState::kCanSize)) {
        const CIntPoint area(GetDesktop()->GetMonitorForRect(CDoubleRect(suggested)).GetWorkArea().Size());
        const CIntPoint minimum(GetMinimumSize() * scale);
        size = {std::min(size.x, std::max(area.x, minimum.x)), std::min(size.y, std::max(area.y, minimum.y))};
    }
    ::SetWindowPos(handle_, nullptr, suggested.left, suggested.top, size.x, size.y,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    UpdateScaleAll();
    ComputeFrameInsets();
    ResizeBy({});
    return 0;
}

}  // namespace Welkin

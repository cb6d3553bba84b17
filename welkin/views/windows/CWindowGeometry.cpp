// Measuring, placing, moving and sizing a window. A "logical" rectangle has its corner in view units too.
#include <algorithm>

#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/views/core/RectEdges.h"
#include "welkin/views/windows/CWindow.h"
#include "welkin/views/windows/NativeWindows.h"

namespace Welkin {

namespace {

constexpr double kMinimumSide = 16.0;
// A minimized window lies far beyond this, with an empty client area.
constexpr double kLowestPlausibleEdge = -16384.0;
constexpr double kTopOfTallWindow = 3.0;

CDoublePoint Smaller(CDoublePoint a, CDoublePoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

CDoublePoint Larger(CDoublePoint a, CDoublePoint b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A rectangle that is too large sticks out at the right and the bottom.
CDoubleRect ShiftInto(const CDoubleRect& rect, const CDoubleRect& area) {
    // The far edge is applied first and the near edge last, so the near edge wins. In an area from
    // 0 to 100, a rectangle 40 wide at 90 moves to 60. One 120 wide would get -20 and is brought
    // back to 0.
    return rect.MovedTo(Larger(Smaller(rect.TopLeft(), area.BottomRight() - rect.Size()), area.TopLeft()));
}

CDoubleRect GetMainWorkPixels() {
    return GetDesktop()->GetPrimaryMonitor().GetWorkArea();
}

const MonitorRecord& GetMonitorOf(const CWindow& window) {
    return GetDesktop()->GetMonitorForRect(ScaleRectSize(window.GetClientFrame(), window.GetScaleFactor()));
}

bool MeetsAnyWorkArea(const CDoubleRect& pixels) {
    const CDesktop& desktop = *GetDesktop();
    for (std::size_t index = 0; index < desktop.GetMonitorCount(); ++index) {
        if (desktop.GetMonitor(index).GetWorkArea().Intersects(pixels)) {
            return true;
        }
    }
    return false;
}

// The system keeps the normal position of all but tool windows relative to the work area.
CIntRect GetNormalPixels(HWND handle) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ::GetWindowPlacement(handle, &placement);
    CIntRect pixels = FromRECT(placement.rcNormalPosition);

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if ((::GetWindowLongW(handle, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_MDICHILD)) == 0 &&
        ::GetMonitorInfoW(::MonitorFromWindow(handle, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        // With a 40 pixel taskbar at the top of the monitor, a stored top of 100 means 140 on the
        // screen. A taskbar at the bottom or the right changes nothing, because the two corners
        // then agree.
        pixels += FromRECT(monitor.rcWork).TopLeft() - FromRECT(monitor.rcMonitor).TopLeft();
    }
    return pixels;
}

}  // namespace

CDoubleRect CWindow::ToLogical(const CDoubleRect& screenForm) const {
    // Screen form has its corner in pixels and its size in view units. At scale 1.5, a corner at
    // 300 with a width of 200 becomes a corner at 200 with the same width. Edges can be added or
    // compared only after this step, when both are in one unit.
    return UnscaleRectOrigin(screenForm, GetScaleFactor());
}

CDoubleRect CWindow::ToScreenForm(const CDoubleRect& logical) const {
    return ScaleRectOrigin(logical, GetScaleFactor());
}

CDoublePoint CWindow::GetMinimumSize() const {
    return {kMinimumSide, kMinimumSide};
}

CDoublePoint CWindow::GetMaximumSize() const {
    return {kUnlimitedSide, kUnlimitedSide};
}

CDoublePoint CWindow::GetClientOrigin() const {
    POINT origin{};
    if (handle_ != nullptr) {
        // Child windows are measured from the owner's client corner, all others from the screen.
        // Both results are in pixels.
        const bool isChild = HasState(WindowState::kMDIChild | WindowState::kChildTool);
        ::MapWindowPoints(handle_, isChild ? ownerHandle_ : HWND_DESKTOP, &origin, 1);
    }
    return CDoublePoint(FromPOINT(origin));
}

CDoubleRect CWindow::GetClientFrame() const {
    return CDoubleRect::FromOriginAndSize(GetClientOrigin(), GetClientSize());
}

CDoubleRect CWindow::GetWindowRect() const {
    RECT pixels{};
    return ::GetWindowRect(handle_, &pixels) ? UnscaleRectSize(FromRECT(pixels), GetScaleFactor()) : CDoubleRect();
}

CDoubleRect CWindow::GetWindowFrame() const {
    // The screen rectangle is moved by the difference between the two origins, so that it uses the
    // same coordinates as GetClientFrame and the two can be subtracted for the insets.
    return GetWindowRect() + (GetClientOrigin() - GetScreenOriginPoint());
}

void CWindow::ComputeFrameInsets() {
    const double scale = GetScaleFactor();
    const CDoubleRect client = ScaleRectSize(GetClientFrame(), scale);
    // The previous insets are kept while the client area is both empty and far off the screen, as
    // in a minimized window, whose measurements would say nothing about its normal frame.
    if ((client.left > kLowestPlausibleEdge && client.top > kLowestPlausibleEdge) || !client.IsEmpty()) {
        const CDoubleRect pixels = SubtractEdges(ScaleRectSize(GetWindowFrame(), scale), client);
        // Insets are what must be added to the client edges to get the window edges, so left and
        // top are normally negative. At scale 1.5, a window edge at 100 and a client edge at 112
        // give -12 pixels, stored as -8 view units.
        frameInsets_ = ScaleRectRounded(pixels, 1.0F) / scale;
    }
}

CDoubleRect CWindow::GetFrameInsets() {
    // Every call measures again, which also refreshes `frameInsets_`. For a minimized window the
    // answer is the last one measured.
    ComputeFrameInsets();
    return frameInsets_;
}

CDoubleRect CWindow::GetMDIClientArea() const {
    RECT pixels{};
    ::GetClientRect(ownerHandle_, &pixels);
    return UnscaleRectSize(FromRECT(pixels), GetScaleFactor());
}

CDoubleRect CWindow::GetMonitorRect(EMonitorChoice choice) const {
    if (HasState(WindowState::kMDIChild)) {
        return GetMDIClientArea();
    }
    // The monitor list is refreshed first, since the placement may be computed after a monitor has
    // been added, removed or rearranged.
    GetDesktop()->UpdateMonitors();
    const CDoubleRect pixels = GetDesktop()->GetMonitorForWindow(choice, ownerHandle_).GetWorkArea();
    return UnscaleRectSize(CIntRect(pixels), GetScaleFactor());
}

CDoubleRect CWindow::GetWorkArea() const {
    // Scaling only the size by the inverse leaves the corner in pixels, which is the screen form
    // ToLogical expects.
    return HasState(WindowState::kMDIChild) ? GetMDIClientArea()
                                            : ScaleRectSize(GetMonitorOf(*this).GetWorkArea(), 1.0 / GetScaleFactor());
}

CDoubleRect CWindow::GetPixelWorkArea() const {
    return HasState(WindowState::kMDIChild)
               ? GetMDIClientArea()
               : UnscaleRectSize(CIntRect(GetMonitorOf(*this).GetWorkArea()), GetScaleFactor());
}

CDoubleRect CWindow::GetMonitorBounds() const {
    return UnscaleRectSize(CIntRect(GetMonitorOf(*this).GetBounds()), GetScaleFactor());
}

CDoubleRect CWindow::ComputePlacementFrame() {
    // The placement computes in logical units, because it combines the monitor's area with the
    // insets. The result goes back to screen form for SetClientFrame.
    return ToScreenForm(placement_.ComputeClientFrame(ToLogical(GetMonitorRect(placement_.monitor)), GetFrameInsets()));
}

CDoubleRect CWindow::ChoosePlacementFrame() {
    if (placement_.state == kWinState_Default) {
        return ComputePlacementFrame();
    }
    if (placement_.state == kWinState_FullScreen) {
        // For a window saved in full screen, `lastRect` would be the screen-filling frame, so the
        // user's own rectangle is taken instead.
        return placement_.userRect;
    }
    // A window that the user cannot size takes only its position from the last time.
    const bool onlyMoves = (features_ & (kWin_CanMove | kWin_CanSize)) == kWin_CanMove;
    // The size is computed afresh and only the corner is taken from the saved rectangle. Popups
    // are exempt and get the saved rectangle whole.
    return onlyMoves && !HasState(WindowState::kPopup) ? ComputePlacementFrame().MovedTo(placement_.lastRect.TopLeft())
                                                       : placement_.lastRect;
}

void CWindow::ApplyPlacement() {
    SetClientFrame(ChoosePlacementFrame());
}

void CWindow::SavePlacement() {
    // A hidden window leaves the stored placement as it was.
    if (!::IsWindowVisible(handle_)) {
        return;
    }
    // Full screen is tested first, and both the present frame and the one to return to are stored.
    if (IsFullScreen()) {
        placement_.SetRects(kWinState_FullScreen, GetClientFrame(), frameBeforeFullScreen_);
    } else if (::IsZoomed(handle_) || ::IsIconic(handle_)) {
        // The system reports the outer frame in pixels. Dividing the whole rectangle makes it
        // logical, then the insets come off to leave the client frame that the placement stores.
        const CDoubleRect frame = CDoubleRect(GetNormalPixels(handle_)) / GetScaleFactor();
        placement_.SetState(::IsZoomed(handle_) ? kWinState_Maximized : kWinState_Minimized,
                            ToScreenForm(SubtractEdges(frame, GetFrameInsets())));
    } else {
        placement_.SetState(kWinState_Normal, GetClientFrame());
    }
}

void CWindow::MoveNativeWindow(const CDoubleRect& pixels) {
    const CIntRect native = ToNativeEdges(pixels);
    ::MoveWindow(handle_, native.left, native.top, native.Width(), native.Height(), ::IsWindowVisible(handle_));
}

void CWindow::SetClientFrame(const CDoubleRect& frame) {
    if (handle_ == nullptr) {
        return;
    }
    // Full screen has to end before the insets are measured, because they must be those of the
    // frame the window will have afterwards.
    ExitFullScreen();
    // The insets are taken by value and returned, so the caller can compare those used for the
    // move with those found after it, even though moving may update `frameInsets_`.
    const auto moveFor = [&](CDoubleRect insets) {
        MoveNativeWindow(ScaleRectRounded(AddEdges(ToLogical(frame), insets), GetScaleFactor()));
        return insets;
    };
    // The move itself can change the insets: the menu bar wraps, or the monitor has another scale.
    const CDoubleRect assumed = moveFor(GetFrameInsets());
    // If the top inset goes from -50 to -70 because the menu bar wraps, the first move leaves the
    // client area 20 too short, and the second corrects it. There is one correction and no loop,
    // so insets that keep changing cannot trap it here.
    if (GetFrameInsets() != assumed) {
        moveFor(frameInsets_);
    }
    FinishFrameChange();
}

void CWindow::SetWindowFrame(const CDoubleRect& frame) {
    if (handle_ == nullptr) {
        return;
    }
    ExitFullScreen();
    // The frame given here is the outer one, so no insets are added. Its corner is already in
    // pixels and only the size is scaled.
    MoveNativeWindow(ScaleRectSize(frame, GetScaleFactor()));
    ComputeFrameInsets();
    FinishFrameChange();
}

void CWindow::FinishFrameChange() {
    // The views follow the client size the system really granted, which may differ from the one
    // requested.
    ResizeRootTo(GetClientSize());
    if (IsSyncRedraw()) {
        Update();
    }
}

void CWindow::ResizeRootTo(CDoublePoint size) {
    // The four values are changes to the edges. Left and top stay at zero, so only the right and
    // bottom edges move: from 300 to 340 wide gives a third value of 40.
    ResizeBy({0.0, 0.0, size.x - GetWidth(), size.y - GetHeight()});
    Invalidate();
}

void CWindow::GrowClientFrame(const CDoubleRect& delta) {
    // Without this test a change of nothing would still leave full screen, since SetClientFrame
    // does so before it moves.
    if (delta != CDoubleRect()) {
        SetClientFrame(ToScreenForm(AddEdges(ToLogical(GetClientFrame()), delta)));
    }
}

void CWindow::SetClientSize(double width, double height) {
    // A zero or negative side makes the whole call do nothing. The other side is not applied by
    // itself.
    if (width > 0.0 && height > 0.0) {
        SetClientFrame(CDoubleRect::FromOriginAndSize(GetClientOrigin(), {width, height}));
    }
}

void CWindow::ResizeClientBy(double width, double height) {
    GrowClientFrame({0.0, 0.0, width, height});
}

void CWindow::MoveClientTo(CDoublePoint corner) {
    ExitFullScreen();
    const CDoubleRect frame = AddEdges(ToLogical(GetBounds().MovedTo(corner)), GetFrameInsets());
    // Rounding the size by itself keeps it from creeping over many moves at a fractional scale.
    const CDoubleRect size = ScaleRectRounded(frame.MovedTo({}), GetScaleFactor());
    // The rounded size has its corner at zero, so adding the rounded corner of the real frame only
    // moves it and leaves its pixel size alone.
    MoveNativeWindow(size + ScaleRectRounded(frame, GetScaleFactor()).TopLeft());
}

void CWindow::MoveFrameTo(CDoublePoint corner) {
    // The left and top insets are negative, so subtracting them moves the client corner inwards.
    // At scale 1, a frame corner at 100 with an inset of -8 puts the client corner at 108.
    MoveClientTo(corner - LogicalToDevice(GetFrameInsets().TopLeft()));
}

void CWindow::MoveBy(CDoublePoint delta) {
    MoveClientTo(GetClientOrigin() + delta);
}

// It is the client area's corner, not the frame's, that goes where a centred frame's corner would be.
void CWindow::Center(CenterOn reference) {
    // If the owner is not one of our windows, FromHWND gives null and the main work area is used
    // with this window's own scale.
    const CWindow* owner = reference == CenterOn::kOwner ? FromHWND(ownerHandle_) : nullptr;
    const double scale = (owner != nullptr ? owner : this)->GetScaleFactor();
    CDoubleRect area = owner != nullptr ? owner->ToLogical(owner->GetWindowFrame()) : GetMainWorkPixels() / scale;
    if (reference == CenterOn::kMainMonitor) {
        area = area.MovedTo({});
    }
    CDoublePoint corner = area.TopLeft() + (area.Size() - GetWindowSize()) / 2.0;
    // The sum is the top of the frame. A corner at 20 with a top inset of -31 would put the title
    // bar at -11, so the corner becomes 34 and the frame starts at 3.
    if (const double topInset = GetFrameInsets().top; corner.y + topInset < 0.0) {
        corner.y = kTopOfTallWindow - topInset;
    }
    // All of the above was in view units, while MoveClientTo takes its corner in pixels.
    MoveClientTo(corner * scale);
}

void CWindow::PlaceAtFraction(double x, double y) {
    const double scale = GetScaleFactor();
    // The MDI area is in view units and has to be scaled. The main work area is in pixels already.
    const CIntRect area(HasState(WindowState::kMDIChild) ? GetMDIClientArea() * scale : GetMainWorkPixels());
    const CIntPoint free = area.Size() - ScaleRectSizeToInt(GetWindowFrame(), scale).Size();
    // The fraction divides the space left over: 0 is flush left or top, 1 flush right or bottom.
    // With 1200 free pixels, 0.25 leaves 300 before the window.
    MoveFrameTo({area.left + free.x * x, area.top + free.y * y});
}

void CWindow::KeepOnScreen(SizeFit fit) {
    if (handle_ == nullptr || !IsNormalSize()) {
        return;
    }
    GetDesktop()->UpdateMonitors();
    CDoubleRect frame = ToLogical(GetWindowFrame());
    CDoubleRect area = ToLogical(GetWorkArea());
    if (HasState(WindowState::kMDIChild)) {
        // An MDI child that is wholly outside its area is left there under kKeep. With the other
        // choices it goes on to be shifted in.
        if (!area.Intersects(frame) && fit == SizeFit::kKeep) {
            return;
        }
    } else if (!MeetsAnyWorkArea(frame * GetScaleFactor())) {
        if (fit == SizeFit::kKeep) {
            return;
        }
        // The window touches no monitor's work area, so its nearest one means little and the main
        // monitor takes it in.
        area = GetMainWorkPixels() / GetScaleFactor();
    }
    if (fit == SizeFit::kShrink) {
        // The limit never falls below the minimum client size plus the frame, even when the area
        // is smaller. The insets' Size is right minus left, so -8 and 8 add 16.
        const CDoublePoint limit = Larger(area.Size(), GetMinimumSize() + GetFrameInsets().Size());
        frame = CDoubleRect::FromOriginAndSize(frame.TopLeft(), Smaller(frame.Size(), limit));
    }
    SetWindowFrame(ToScreenForm(ShiftInto(frame, area)));
}

void CWindow::FitSizeToLimits() {
    if (IsNormalSize()) {
        const CDoublePoint size = GetBounds().Size();
        // The minimum is applied last, so it wins if the two limits contradict each other. A width
        // of 10 with a minimum of 16 gives a change of 6, and a size within the limits gives zero,
        // which moves nothing.
        const CDoublePoint change = Larger(Smaller(size, GetMaximumSize()), GetMinimumSize()) - size;
        ResizeClientBy(change.x, change.y);
    }
}

bool CWindow::ConstrainFrame(CDoubleRect& frame) {
    const CDoubleRect margins = GetScreenMargins();
    // AddEdges adds to each edge, so right and bottom margins need a minus sign to move inwards as
    // left and top do.
    const CDoubleRect inwards(margins.left, margins.top, -margins.right, -margins.bottom);
    const CDoubleRect allowed = SubtractEdges(AddEdges(ToLogical(GetMonitorBounds()), inwards), GetFrameInsets());
    const CDoubleRect client = ToLogical(GetClientFrame());
    // The frame grows to the largest size allowed and does not keep its present one. The client
    // corner stays where it is unless that size would then stick out.
    const CDoublePoint size = Smaller(GetMaximumFrameSize(), allowed.Size());
    const CDoubleRect result = ShiftInto(CDoubleRect::FromOriginAndSize(client.TopLeft(), size), allowed);
    frame = ToScreenForm(result);
    // True means the window already has this frame. `frame` is filled in either way, and the
    // comparison is made in logical units, before the conversion back.
    return result == client;
}

}  // namespace Welkin

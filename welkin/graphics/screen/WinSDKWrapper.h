// The DPI facade: the Win32 calls whose coordinates must be converted between view units and device pixels.
#pragma once

#include <cstdint>
#include <memory>

#include "welkin/graphics/screen/WinSDKWrapperImpl.h"
#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"

namespace Welkin {

// Doubles are view units and are truncated on their way to the system; RECT, POINT and int are device pixels. Where a
// call takes a `factor`, one that is not positive stands for the window's own. A call that fails leaves its outputs
// alone. User-interface thread only.
class WinSDKWrapper {
public:
    explicit WinSDKWrapper(std::unique_ptr<WinSDKWrapperImpl> impl) : impl_(std::move(impl)) {}

    [[nodiscard]] WinSDKWrapperImpl& GetImpl() const { return *impl_; }
    [[nodiscard]] double GetScaleForWindow(HWND window) const { return impl_->GetScaleForWindow(window); }
    [[nodiscard]] double GetScaleForMonitor(HMONITOR monitor) const { return impl_->GetScaleForMonitor(monitor); }
    [[nodiscard]] double GetScaleForDC(HDC dc) const { return impl_->GetScaleForDC(dc); }
    [[nodiscard]] double GetScaleForRect(HMONITOR monitor) const { return impl_->GetScaleForRect(monitor); }
    [[nodiscard]] double GetScaleAtCursor() const { return impl_->GetScaleAtCursor(); }

    // Device contexts and bitmaps, which the caller owns. A window's device context carries the window's scale, a
    // compatible one that of its model; the screen's (no window) carries none.
    [[nodiscard]] HDC GetDC(HWND window) const;
    [[nodiscard]] HDC GetDCEx(HWND window, HRGN clip, DWORD flags) const;
    [[nodiscard]] HDC CreateCompatibleDC(HDC dc) const;
    [[nodiscard]] HBITMAP CreateCompatibleBitmap(HDC dc, double width, double height) const;
    // The size is not scaled.
    [[nodiscard]] HBITMAP CreateBitmap(double width, double height, UINT planes, UINT depth, const void* bits) const;

    // Each edge of the destination is rounded by itself, so neighbouring blits meet at any scale.
    bool StretchBlt(HDC target, double x, double y, double width, double height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, DWORD operation) const;
    bool SetBrushOrgEx(HDC dc, double x, double y, CDoublePoint* previous = nullptr) const;
    bool SetWindowOrgEx(HDC dc, double x, double y, CDoublePoint* previous = nullptr) const;
    bool GetWindowOrgEx(HDC dc, CDoublePoint& origin) const;
    bool GetViewportExtEx(HDC dc, CDoublePoint& extent) const;

    // Position and size take the parent's scale.
    HWND CreateWindowEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, double x, double y,
                        double width, double height, HWND parent, HMENU menu, HINSTANCE instance,
                        void* parameter) const;
    bool MoveWindow(HWND window, double x, double y, double width, double height, bool repaint,
                    double factor = 0.0) const;
    bool SetWindowPos(HWND window, HWND insertAfter, double x, double y, double width, double height, UINT flags) const;
    // On a scaled window an odd right or bottom edge is first made even, unless a factor is given.
    bool GetClientRect(HWND window, CDoubleRect& rect, double factor = 0.0) const;
    bool GetWindowRect(HWND window, CDoubleRect& rect, double factor = 0.0) const;
    // Null invalidates the whole client area.
    bool InvalidateRect(HWND window, const CDoubleRect* rect, bool erase) const;
    [[nodiscard]] RECT ScaleRectToWindow(HWND window, const CDoubleRect& rect) const;
    // The rectangle's edges are truncated to whole units; the point's coordinates are not.
    [[nodiscard]] CDoubleRect UnscaleWindowRect(HWND window, const RECT& rect) const;
    [[nodiscard]] CDoublePoint UnscaleWindowPoint(HWND window, const POINT& point) const;
    bool ScreenToClient(HWND window, CDoublePoint& point) const;
    // In the units of the monitor under the pointer.
    bool GetCursorPos(CDoublePoint& point) const;

    // Of a scroll bar's numbers only the track position is converted; it becomes 0 unless the mask asks for it.
    // A null record throws std::logic_error.
    bool GetScrollInfo(HWND window, int bar, SCROLLINFO* info, double factor = 0.0) const;
    [[nodiscard]] SCROLLINFO ScrollInfoToDevice(HWND window, const SCROLLINFO& info, double factor = 0.0) const;
    [[nodiscard]] SCROLLINFO ScrollInfoFromDevice(HWND window, const SCROLLINFO& info, double factor = 0.0) const;
    // Divides: from device pixels to whole view units.
    [[nodiscard]] std::int32_t ScaleWindowValue(HWND window, std::int32_t value, double factor = 0.0) const;
    // Sends WM_HSCROLL or WM_VSCROLL to the scroll bar's parent, with the position scaled.
    LRESULT SendScrollMessage(HWND scrollBar, bool horizontal, std::uint16_t code, std::uint16_t position) const;

private:
    [[nodiscard]] double FactorOrWindowScale(HWND window, double factor) const;
    HDC WithWindowScale(HWND window, HDC dc) const;
    [[nodiscard]] CDoubleRect WindowRectToView(HWND window, RECT rect, double factor) const;

    std::unique_ptr<WinSDKWrapperImpl> impl_;
};

class WelkinSDKWrapper final : public WinSDKWrapper {
public:
    explicit WelkinSDKWrapper(ScaleMode mode) : WinSDKWrapper(CreateScaleFactorImpl(mode)) {}
};

// The facade of the process. The mode of the first call holds until the module is unloaded.
WinSDKWrapper& GetSDKWrapper(ScaleMode mode = ScaleMode::kFixed100);

[[nodiscard]] bool HasMonitorTallerThan1080();

}  // namespace Welkin

#include "welkin/graphics/screen/WinSDKWrapper.h"

#include <algorithm>
#include <stdexcept>

#include "welkin/graphics/screen/Scaling.h"
#include "welkin/runtime/base/ActivationContext.h"
#include "welkin/runtime/base/Math.h"
#include "welkin/runtime/base/Win32Geometry.h"

namespace Welkin {
namespace {

// Above this scale a window's odd device size is made even before it is divided.
constexpr double kEvenSizeThreshold = 1.01;
constexpr LONG kFullHdHeight = 1080;

int ToDevice(double value, double scale) {
    return static_cast<int>(value * scale);
}

// CW_USEDEFAULT is an instruction and not a coordinate.
int ToCreationValue(double value, double scale) {
    return value == CW_USEDEFAULT ? CW_USEDEFAULT : ToDevice(value, scale);
}

CDoublePoint ToView(const POINT& point, double scale) {
    return CDoublePoint(FromPOINT(point)) / scale;
}

bool SetScaledOrigin(decltype(&::SetWindowOrgEx) setOrigin, HDC dc, const CDoublePoint& origin, double scale,
                     CDoublePoint* previous) {
    POINT old{};
    if (!setOrigin(dc, ToDevice(origin.x, scale), ToDevice(origin.y, scale), &old)) {
        return false;
    }
    if (previous) {
        *previous = ToView(old, scale);
    }
    return true;
}

SCROLLINFO WithTrackPosition(SCROLLINFO info, int position) {
    info.nTrackPos = (info.fMask & SIF_TRACKPOS) ? position : 0;
    return info;
}

BOOL CALLBACK NoteMonitorHeight(HMONITOR, HDC, RECT* bounds, LPARAM context) {
    LONG& tallest = *reinterpret_cast<LONG*>(context);
    tallest = std::max(tallest, bounds->bottom - bounds->top);
    return TRUE;
}

}  // namespace

HDC WinSDKWrapper::GetDC(HWND window) const {
    return WithWindowScale(window, ::GetDC(window));
}

HDC WinSDKWrapper::GetDCEx(HWND window, HRGN clip, DWORD flags) const {
    return WithWindowScale(window, ::GetDCEx(window, clip, flags));
}

HDC WinSDKWrapper::CreateCompatibleDC(HDC dc) const {
    const HDC compatible = ::CreateCompatibleDC(dc);
    if (compatible) {
        const double scale = GetScaleForDC(dc);
        SetDCScale(compatible, IsNearlyEqual(scale, 0.0, kScaleTolerance) ? 1.0 : scale);
    }
    return compatible;
}

HBITMAP WinSDKWrapper::CreateCompatibleBitmap(HDC dc, double width, double height) const {
    const double scale = GetScaleForDC(dc);
    return ::CreateCompatibleBitmap(dc, ToDevice(width, scale), ToDevice(height, scale));
}

HBITMAP WinSDKWrapper::CreateBitmap(double width, double height, UINT planes, UINT depth, const void* bits) const {
    return ::CreateBitmap(static_cast<int>(width), static_cast<int>(height), planes, depth, bits);
}

bool WinSDKWrapper::StretchBlt(HDC target, double x, double y, double width, double height, HDC source, int sourceX,
                               int sourceY, int sourceWidth, int sourceHeight, DWORD operation) const {
    const auto scale = static_cast<float>(GetScaleForDC(target));
    const CIntRect to = CIntRect::FromDoubleRect(ScaleRectRounded({x, y, x + width, y + height}, scale));
    const stSetTemporaryGDIMatrix sourceInPixels(source, 1.0);
    const stSetTemporaryGDIMatrix targetInPixels(target, 1.0);
    return ::StretchBlt(target, to.left, to.top, to.Width(), to.Height(), source, sourceX, sourceY, sourceWidth,
                        sourceHeight, operation) != FALSE;
}

bool WinSDKWrapper::SetBrushOrgEx(HDC dc, double x, double y, CDoublePoint* previous) const {
    return SetScaledOrigin(&::SetBrushOrgEx, dc, {x, y}, GetScaleForDC(dc), previous);
}

bool WinSDKWrapper::SetWindowOrgEx(HDC dc, double x, double y, CDoublePoint* previous) const {
    return SetScaledOrigin(&::SetWindowOrgEx, dc, {x, y}, GetScaleForDC(dc), previous);
}

bool WinSDKWrapper::GetWindowOrgEx(HDC dc, CDoublePoint& origin) const {
    POINT device{};
    if (!::GetWindowOrgEx(dc, &device)) {
        return false;
    }
    origin = ToView(device, GetScaleForDC(dc));
    return true;
}

bool WinSDKWrapper::GetViewportExtEx(HDC dc, CDoublePoint& extent) const {
    SIZE device{};
    if (!::GetViewportExtEx(dc, &device)) {
        return false;
    }
    extent = ToView({device.cx, device.cy}, GetScaleForDC(dc));
    return true;
}

HWND WinSDKWrapper::CreateWindowEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, double x,
                                   double y, double width, double height, HWND parent, HMENU menu, HINSTANCE instance,
                                   void* parameter) const {
    const double scale = GetScaleForWindow(parent);
    const ScopedActivationContext context;
    return ::CreateWindowExW(exStyle, className, title, style, ToCreationValue(x, scale), ToCreationValue(y, scale),
                             ToCreationValue(width, scale), ToCreationValue(height, scale), parent, menu, instance,
                             parameter);
}

bool WinSDKWrapper::MoveWindow(HWND window, double x, double y, double width, double height, bool repaint,
                               double factor) const {
    const double scale = FactorOrWindowScale(window, factor);
    return ::MoveWindow(window, ToDevice(x, scale), ToDevice(y, scale), ToDevice(width, scale), ToDevice(height, scale),
                        repaint) != FALSE;
}

bool WinSDKWrapper::SetWindowPos(HWND window, HWND insertAfter, double x, double y, double width, double height,
                                 UINT flags) const {
    const double scale = GetScaleForWindow(window);
    return ::SetWindowPos(window, insertAfter, ToDevice(x, scale), ToDevice(y, scale), ToDevice(width, scale),
                          ToDevice(height, scale), flags) != FALSE;
}

bool WinSDKWrapper::GetClientRect(HWND window, CDoubleRect& rect, double factor) const {
    RECT device{};
    if (!::GetClientRect(window, &device)) {
        return false;
    }
    rect = WindowRectToView(window, device, factor);
    return true;
}

bool WinSDKWrapper::GetWindowRect(HWND window, CDoubleRect& rect, double factor) const {
    RECT device{};
    if (!::GetWindowRect(window, &device)) {
        return false;
    }
    rect = WindowRectToView(window, device, factor);
    return true;
}

bool WinSDKWrapper::InvalidateRect(HWND window, const CDoubleRect* rect, bool erase) const {
    const RECT device = rect ? ScaleRectToWindow(window, *rect) : RECT{};
    return ::InvalidateRect(window, rect ? &device : nullptr, erase) != FALSE;
}

RECT WinSDKWrapper::ScaleRectToWindow(HWND window, const CDoubleRect& rect) const {
    return ToRECT(CIntRect(rect * GetScaleForWindow(window)));
}

CDoubleRect WinSDKWrapper::UnscaleWindowRect(HWND window, const RECT& rect) const {
    return CDoubleRect(CIntRect(CDoubleRect(FromRECT(rect)) / GetScaleForWindow(window)));
}

CDoublePoint WinSDKWrapper::UnscaleWindowPoint(HWND window, const POINT& point) const {
    return ToView(point, GetScaleForWindow(window));
}

bool WinSDKWrapper::ScreenToClient(HWND window, CDoublePoint& point) const {
    const double scale = GetScaleForWindow(window);
    POINT device{ToDevice(point.x, scale), ToDevice(point.y, scale)};
    if (!::ScreenToClient(window, &device)) {
        return false;
    }
    point = ToView(device, scale);
    return true;
}

bool WinSDKWrapper::GetCursorPos(CDoublePoint& point) const {
    POINT device{};
    if (!::GetCursorPos(&device)) {
        return false;
    }
    point = ToView(device, GetScaleForMonitor(::MonitorFromPoint(device, MONITOR_DEFAULTTOPRIMARY)));
    return true;
}

bool WinSDKWrapper::GetScrollInfo(HWND window, int bar, SCROLLINFO* info, double factor) const {
    if (!info) {
        throw std::logic_error("Warning! ::GetScrollInfo called with NULL LPSCROLLINFO");
    }
    if (!::GetScrollInfo(window, bar, info)) {
        return false;
    }
    *info = ScrollInfoFromDevice(window, *info, factor);
    return true;
}

SCROLLINFO WinSDKWrapper::ScrollInfoToDevice(HWND window, const SCROLLINFO& info, double factor) const {
    return WithTrackPosition(info, ToDevice(info.nTrackPos, FactorOrWindowScale(window, factor)));
}

SCROLLINFO WinSDKWrapper::ScrollInfoFromDevice(HWND window, const SCROLLINFO& info, double factor) const {
    return WithTrackPosition(info, ScaleWindowValue(window, info.nTrackPos, factor));
}

std::int32_t WinSDKWrapper::ScaleWindowValue(HWND window, std::int32_t value, double factor) const {
    return static_cast<std::int32_t>(value / FactorOrWindowScale(window, factor));
}

LRESULT WinSDKWrapper::SendScrollMessage(HWND scrollBar, bool horizontal, std::uint16_t code,
                                         std::uint16_t position) const {
    return ::SendMessageW(::GetParent(scrollBar), horizontal ? WM_HSCROLL : WM_VSCROLL,
                          MAKEWPARAM(code, ToDevice(position, GetScaleForWindow(scrollBar))),
                          reinterpret_cast<LPARAM>(scrollBar));
}

double WinSDKWrapper::FactorOrWindowScale(HWND window, double factor) const {
    return factor > 0.0 ? factor : GetScaleForWindow(window);
}

HDC WinSDKWrapper::WithWindowScale(HWND window, HDC dc) const {
    if (window && dc) {
        SetDCScale(dc, GetScaleForWindow(window));
    }
    return dc;
}

CDoubleRect WinSDKWrapper::WindowRectToView(HWND window, RECT rect, double factor) const {
    const double scale = FactorOrWindowScale(window, factor);
    if (factor <= 0.0 && scale > kEvenSizeThreshold) {
        rect.right += rect.right & 1;
        rect.bottom += rect.bottom & 1;
    }
    const CDoubleRect device(FromRECT(rect));
    return CDoubleRect::FromOriginAndSize(device.TopLeft() / scale, device.Size() / scale);
}

WinSDKWrapper& GetSDKWrapper(ScaleMode mode) {
    static WelkinSDKWrapper wrapper(mode);
    return wrapper;
}

bool HasMonitorTallerThan1080() {
    LONG tallest = 0;
    ::EnumDisplayMonitors(nullptr, nullptr, NoteMonitorHeight, reinterpret_cast<LPARAM>(&tallest));
    return tallest > kFullHdHeight;
}

}  // namespace Welkin

/*
 * Finds how many device pixels make up a view unit, in one of two ways that CreateScaleFactorImpl
 * chooses between. The global strategy keeps its factors, fixed or measured once at construction,
 * and consults a monitor only for the scale at the cursor. The per-monitor strategy keeps no
 * factor but a ceiling, and looks the scale up at each call. Both read a monitor's dpi through one
 * helper that can come back empty, so each supplies its own fallback.
 */
#include "welkin/graphics/screen/WinSDKWrapperImpl.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/runtime/base/Win32Geometry.h"

namespace Welkin {
namespace {

constexpr double kBaseDpi = 96.0;
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
// From this factor on, the global strategy draws at double size.
constexpr double kDoubleSizeThreshold = 1.5;
// The single-precision value widened, so very slightly more than 0.001. It lifts a factor that
// falls just short of the threshold: 1.4995 becomes about 1.5005 and snaps to 2.
constexpr double kSnapTolerance = static_cast<double>(0.001f);
constexpr double kLargestV2Factor = 8.0;
constexpr double kLargestLegacyFactor = 2.0;

// 144 dpi is a factor of 1.5 and gives 2, while 120 dpi is 1.25 and gives 1. The result is never
// below 1.
double WholeFactor(double factor) {
    return factor >= kDoubleSizeThreshold ? 2.0 : 1.0;
}

std::optional<UINT> ReadMonitorDpi(const SHCoreLibrary& shcore, HMONITOR monitor) {
    UINT dpiX = 0;
    UINT dpiY = 0;
    // The function pointer is null when the library does not offer the call, hence the test before
    // it. Of the two resolutions only the horizontal one is used.
    if (shcore.getDpiForMonitor && shcore.getDpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY) == S_OK) {
        return dpiX;
    }
    return std::nullopt;
}

HMONITOR MonitorAtCursor() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return ::MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY);
}

}  // namespace

// Reads back what SetDCScale stores, from the horizontal element alone.
double WinSDKWrapperImpl::GetScaleForDC(HDC dc) const {
    XFORM transform{};
    return dc && ::GetWorldTransform(dc, &transform) ? transform.eM11 : 1.0;
}

GlobalScaleFactorImpl::GlobalScaleFactorImpl(ScaleMode mode, SHCoreLibrary shcore) : shcore_(std::move(shcore)) {
    if (mode == ScaleMode::kFixed200) {
        uiFactor_ = actualFactor_ = 2.0;
    } else if (mode != ScaleMode::kFixed100) {
        // Without a screen device context both factors keep their initial 1.
        if (const ScopedWindowDC screen(nullptr); screen.Get()) {
            AdoptResolution(::GetDeviceCaps(screen.Get(), LOGPIXELSX), ::GetDeviceCaps(screen.Get(), LOGPIXELSY));
        }
    }
}

void GlobalScaleFactorImpl::AdoptResolution(int dpiX, int dpiY) {
    // At 120 by 120 dpi the actual factor is 1.25 while the one used for drawing becomes 1.
    actualFactor_ = dpiX == dpiY ? dpiX / kBaseDpi : 1.0;
    uiFactor_ = WholeFactor(actualFactor_);
}

double GlobalScaleFactorImpl::GetScaleAtCursor() const {
    const std::optional<UINT> dpi = ReadMonitorDpi(shcore_, MonitorAtCursor());
    // The monitor under the pointer may thus give 2 while the stored factor is 1; the stored one
    // serves only when the dpi cannot be read.
    return dpi ? SnapScaleFactor(*dpi / kBaseDpi) : uiFactor_;
}

double GlobalScaleFactorImpl::SnapScaleFactor(double factor) const {
    return WholeFactor(factor + kSnapTolerance);
}

double GlobalScaleFactorImpl::SetUIScaleFactor(double factor) {
    return std::exchange(uiFactor_, factor);
}

double GlobalScaleFactorImpl::SetActualUIScaleFactor(double factor) {
    return std::exchange(actualFactor_, factor);
}

bool GlobalScaleFactorImpl::AdjustWindowRectEx(RECT& rect, DWORD style, bool hasMenu, DWORD exStyle, UINT) const {
    return ::AdjustWindowRectEx(&rect, style, hasMenu, exStyle) != FALSE;
}

PerMonitorScaleFactorImpl::PerMonitorScaleFactorImpl(SHCoreLibrary shcore, bool perMonitorV2Aware)
    : shcore_(std::move(shcore)), largestFactor_(perMonitorV2Aware ? kLargestV2Factor : kLargestLegacyFactor) {}

double PerMonitorScaleFactorImpl::GetScaleForWindow(HWND window) const {
    RECT rect{};
    // A window whose rectangle cannot be read, such as a destroyed one, counts as unscaled.
    if (!::GetWindowRect(window, &rect)) {
        return 1.0;
    }
    return GetDesktop()->GetMonitorForRect(CDoubleRect::FromIntRect(FromRECT(rect))).GetScale();
}

double PerMonitorScaleFactorImpl::GetScaleForMonitor(HMONITOR monitor) const {
    return SnapScaleFactor(GetScaleForRect(monitor));
}

double PerMonitorScaleFactorImpl::GetScaleForRect(HMONITOR monitor) const {
    const std::optional<UINT> dpi = ReadMonitorDpi(shcore_, monitor);
    // Divided in single precision and not capped here; GetScaleForMonitor applies the ceiling
    // afterwards.
    return dpi ? static_cast<float>(*dpi) / static_cast<float>(kBaseDpi) : 1.0f;
}

double PerMonitorScaleFactorImpl::GetScaleForPoint(const CDoublePoint& point) const {
    return GetScaleForMonitor(::MonitorFromPoint(ToPOINT(CIntPoint::FromDoublePoint(point)), MONITOR_DEFAULTTOPRIMARY));
}

double PerMonitorScaleFactorImpl::GetScaleForMonitorIndex(const CDoublePoint& point) const {
    return GetDesktop()->GetMonitorAtPoint(point).GetScale();
}

double PerMonitorScaleFactorImpl::GetScaleAtCursor() const {
    return GetScaleForMonitor(MonitorAtCursor());
}

double PerMonitorScaleFactorImpl::SnapScaleFactor(double factor) const {
    // There is a ceiling but no rounding: 240 dpi is 2.5, which stays 2.5 with per-monitor V2
    // awareness and becomes 2 without it.
    return std::min(factor, largestFactor_);
}

// Here every factor is the monitor's own, so there is none to set: asking for it is a caller's mistake, and it is told
// so in the framework's fixed words for this refusal, as the global strategy is the only one that keeps a factor of
// its own. Nothing in the module sets a factor; tests do, through the global strategy.
double PerMonitorScaleFactorImpl::SetUIScaleFactor(double) {
    throw std::logic_error("SetUIScaleFactor not implemented");
}

double PerMonitorScaleFactorImpl::SetActualUIScaleFactor(double) {
    throw std::logic_error("SetActualUIScaleFactor not implemented");
}

bool PerMonitorScaleFactorImpl::AdjustWindowRectEx(RECT& rect, DWORD style, bool hasMenu, DWORD exStyle,
                                                   UINT dpi) const {
    const User10Library user;
    if (user.adjustWindowRectExForDpi) {
        return user.adjustWindowRectExForDpi(&rect, style, hasMenu, exStyle, dpi) != FALSE;
    }
    // This fallback takes no dpi, so the caller's value has no effect on this path.
    return ::AdjustWindowRectEx(&rect, style, hasMenu, exStyle) != FALSE;
}

std::unique_ptr<WinSDKWrapperImpl> CreateScaleFactorImpl(ScaleMode mode) {
    // Awareness wins over the mode, which is then ignored, even a fixed one.
    if (IsPerMonitorV2Aware()) {
        return std::make_unique<PerMonitorScaleFactorImpl>();
    }
    return std::make_unique<GlobalScaleFactorImpl>(mode);
}

}  // namespace Welkin

// The two ways of finding a scale factor (device pixels per view unit, 1 at 96 dpi): one for all monitors, or one each.
#pragma once

#include <memory>

#include "welkin/graphics/screen/DpiLibraries.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

// How the global strategy gets its factor. Any other value also means measured.
enum class ScaleMode : int { kFixed100 = 0, kMeasured = 1, kFixed200 = 2 };

class WinSDKWrapperImpl {
public:
    virtual ~WinSDKWrapperImpl() = default;

    [[nodiscard]] virtual double GetScaleForWindow(HWND window) const = 0;
    [[nodiscard]] virtual double GetScaleForMonitor(HMONITOR monitor) const = 0;
    // The scale of the world transform; 1 for a device context that is null or cannot be read.
    [[nodiscard]] double GetScaleForDC(HDC dc) const;
    // The monitor's factor before SnapScaleFactor.
    [[nodiscard]] virtual double GetScaleForRect(HMONITOR monitor) const = 0;
    // The first asks the system which monitor holds the screen point, the second the desktop service.
    [[nodiscard]] virtual double GetScaleForPoint(const CDoublePoint& point) const = 0;
    [[nodiscard]] virtual double GetScaleForMonitorIndex(const CDoublePoint& point) const = 0;
    [[nodiscard]] virtual double GetScaleAtCursor() const = 0;
    // The factor that is used on a monitor of the given one.
    [[nodiscard]] virtual double SnapScaleFactor(double factor) const = 0;
    [[nodiscard]] virtual bool IsPerMonitor() const = 0;

    // Both return the previous factor. The per-monitor strategy, whose factors are the monitors' own, has none to set
    // and refuses with std::logic_error.
    virtual double SetUIScaleFactor(double factor) = 0;
    virtual double SetActualUIScaleFactor(double factor) = 0;

    virtual bool AdjustWindowRectEx(RECT& rect, DWORD style, bool hasMenu, DWORD exStyle, UINT dpi) const = 0;
};

// One factor for everything: 1 or 2, unless another is set.
class GlobalScaleFactorImpl final : public WinSDKWrapperImpl {
public:
    explicit GlobalScaleFactorImpl(ScaleMode mode, SHCoreLibrary shcore = {});

    // Takes the factors from a screen's resolution; pixels that are not square give 1.
    void AdoptResolution(int dpiX, int dpiY);

    double GetScaleForWindow(HWND) const override { return uiFactor_; }
    double GetScaleForMonitor(HMONITOR) const override { return uiFactor_; }
    double GetScaleForRect(HMONITOR) const override { return uiFactor_; }
    double GetScaleForPoint(const CDoublePoint&) const override { return uiFactor_; }
    double GetScaleForMonitorIndex(const CDoublePoint&) const override { return uiFactor_; }
    double GetScaleAtCursor() const override;
    double SnapScaleFactor(double factor) const override;
    bool IsPerMonitor() const override { return false; }
    double SetUIScaleFactor(double factor) override;
    double SetActualUIScaleFactor(double factor) override;
    bool AdjustWindowRectEx(RECT& rect, DWORD style, bool hasMenu, DWORD exStyle, UINT dpi) const override;

private:
    double uiFactor_ = 1.0;
    double actualFactor_ = 1.0;
    SHCoreLibrary shcore_;
};

// Each monitor's own factor, fractions included.
class PerMonitorScaleFactorImpl final : public WinSDKWrapperImpl {
public:
    explicit PerMonitorScaleFactorImpl(SHCoreLibrary shcore = {}, bool perMonitorV2Aware = IsPerMonitorV2Aware());

    double GetScaleForWindow(HWND window) const override;
    double GetScaleForMonitor(HMONITOR monitor) const override;
    double GetScaleForRect(HMONITOR monitor) const override;
    double GetScaleForPoint(const CDoublePoint& point) const override;
    double GetScaleForMonitorIndex(const CDoublePoint& point) const override;
    double GetScaleAtCursor() const override;
    double SnapScaleFactor(double factor) const override;
    bool IsPerMonitor() const override { return true; }
    double SetUIScaleFactor(double factor) override;
    double SetActualUIScaleFactor(double factor) override;
    bool AdjustWindowRectEx(RECT& rect, DWORD style, bool hasMenu, DWORD exStyle, UINT dpi) const override;

private:
    SHCoreLibrary shcore_;
    double largestFactor_;
};

// The per-monitor strategy when the thread is aware of it, else the global one in the given mode.
[[nodiscard]] std::unique_ptr<WinSDKWrapperImpl> CreateScaleFactorImpl(ScaleMode mode);

}  // namespace Welkin

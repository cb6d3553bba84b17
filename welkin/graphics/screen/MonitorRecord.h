// What the desktop service knows of one monitor, and how that is read from the system.
#pragma once

#include <vector>

#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {

struct MonitorRecord {
    // In device pixels.
    [[nodiscard]] CDoubleRect GetBounds() const;
    [[nodiscard]] CDoubleRect GetWorkArea() const;
    // The factor that the framework draws with on this monitor, and the monitor's own.
    [[nodiscard]] double GetScale() const { return uiScale; }
    [[nodiscard]] double GetActualScale() const { return actualScale; }
    [[nodiscard]] bool HasColor() const { return bitsPerPixel >= 2; }

    HMONITOR handle = nullptr;
    // Screen rectangles: the corner in device pixels, the size divided by actualScale.
    CDoubleRect bounds{};
    CDoubleRect workArea{};
    CDoubleRect usableArea{};
    int bitsPerPixel = 1;
    double dpiX = 72.0;
    double dpiY = 72.0;
    bool isPrimary = false;
    double actualScale = 1.0;
    double uiScale = 1.0;
};

// A handle that is null or cannot be read gives the primary screen at scale 1.
[[nodiscard]] MonitorRecord ReadMonitorInfo(HMONITOR monitor);

// The monitors that can be read, the primary one first; possibly none.
[[nodiscard]] std::vector<MonitorRecord> ReadSystemMonitors();

}  // namespace Welkin

#include "welkin/graphics/screen/MonitorRecord.h"

#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/runtime/base/Win32Geometry.h"

namespace Welkin {
namespace {

void ReadDeviceCaps(MonitorRecord& record, HDC dc) {
    if (dc) {
        record.bitsPerPixel = ::GetDeviceCaps(dc, BITSPIXEL);
        record.dpiX = ::GetDeviceCaps(dc, LOGPIXELSX);
        record.dpiY = ::GetDeviceCaps(dc, LOGPIXELSY);
    }
}

void StoreRects(MonitorRecord& record, const RECT& bounds, const RECT& workArea) {
    record.bounds = UnscaleRectSize(FromRECT(bounds), record.actualScale);
    record.workArea = record.usableArea = UnscaleRectSize(FromRECT(workArea), record.actualScale);
}

void ReadPrimaryScreen(MonitorRecord& record) {
    record.isPrimary = true;
    const RECT bounds{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT workArea{};
    StoreRects(record, bounds, ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0) ? workArea : bounds);
    // Not through the DPI facade, which may ask the desktop for the very list that is being read.
    const ScopedWindowDC screen(::GetDesktopWindow());
    ReadDeviceCaps(record, screen.Get());
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, RECT*, LPARAM context) noexcept {
    try {
        reinterpret_cast<std::vector<HMONITOR>*>(context)->push_back(monitor);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

}  // namespace

CDoubleRect MonitorRecord::GetBounds() const {
    return ScaleRectSize(bounds, actualScale);
}

CDoubleRect MonitorRecord::GetWorkArea() const {
    return ScaleRectSize(workArea, actualScale);
}

MonitorRecord ReadMonitorInfo(HMONITOR monitor) {
    MonitorRecord record;
    record.handle = monitor;
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!monitor || !::GetMonitorInfoW(monitor, &info)) {
        ReadPrimaryScreen(record);
        return record;
    }
    record.isPrimary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    record.actualScale = GetSDKWrapper().GetScaleForRect(monitor);
    record.uiScale = GetSDKWrapper().GetScaleForMonitor(monitor);
    const UniqueDC device(::CreateICW(info.szDevice, nullptr, nullptr, nullptr));
    ReadDeviceCaps(record, device.Get());
    StoreRects(record, info.rcMonitor, info.rcWork);
    return record;
}

std::vector<MonitorRecord> ReadSystemMonitors() {
    std::vector<HMONITOR> handles;
    ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&handles));
    std::vector<MonitorRecord> records;
    for (const HMONITOR handle : handles) {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (::GetMonitorInfoW(handle, &info)) {
            const bool primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
            records.insert(primary ? records.begin() : records.end(), ReadMonitorInfo(handle));
        }
    }
    return records;
}

}  // namespace Welkin

#include "welkin/host/HostPalettes.h"

#include <iterator>
#include <string_view>
#include <utility>

namespace Welkin {
namespace {

constexpr std::wstring_view kPaletteClass = L"KVFLOATC";
constexpr std::wstring_view kBarClass = L"QORVABARWCLASS";
constexpr uint32_t kMaskBits = 32;

enum class Change { Hide, Restore };

// One pass over the windows of a class.
struct Sweep {
    std::wstring_view className;
    Change change;
    uint32_t hidden = 0;
    uint32_t index = 0;
};

bool IsOfClass(HWND window, std::wstring_view upperCaseName) {
    wchar_t name[256]{};
    ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return ::CharUpperW(name) == upperCaseName;
}

BOOL CALLBACK VisitWindow(HWND window, LPARAM context) {
    Sweep& sweep = *reinterpret_cast<Sweep*>(context);
    if (!IsOfClass(window, sweep.className)) {
        return TRUE;
    }
    const uint32_t bit = 1U << sweep.index++ % kMaskBits;
    const bool visible = ::IsWindowVisible(window);
    if (sweep.change == Change::Hide && visible) {
        ::ShowWindow(window, SW_HIDE);
        sweep.hidden |= bit;
    } else if (sweep.change == Change::Restore && !visible && (sweep.hidden & bit) != 0) {
        ::ShowWindow(window, SW_SHOW);
    }
    return TRUE;
}

BOOL CALLBACK VisitWindowOfThisProcess(HWND window, LPARAM context) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process != ::GetCurrentProcessId() || VisitWindow(window, context);
}

uint32_t SweepPalettes(Change change, uint32_t hidden) {
    Sweep sweep{kPaletteClass, change, hidden};
    ::EnumWindows(VisitWindowOfThisProcess, reinterpret_cast<LPARAM>(&sweep));
    return sweep.hidden;
}

uint32_t SweepBars(HWND mainWindow, Change change, uint32_t hidden) {
    Sweep sweep{kBarClass, change, hidden};
    if (mainWindow) {
        ::EnumChildWindows(mainWindow, VisitWindow, reinterpret_cast<LPARAM>(&sweep));
    }
    return sweep.hidden;
}

}  // namespace

void HostPalettes::Hide(HWND mainWindow) {
    hiddenPalettes_ = SweepPalettes(Change::Hide, 0);
    hiddenBars_ = SweepBars(mainWindow, Change::Hide, 0);
}

void HostPalettes::Restore(HWND mainWindow) {
    SweepPalettes(Change::Restore, std::exchange(hiddenPalettes_, 0));
    SweepBars(mainWindow, Change::Restore, std::exchange(hiddenBars_, 0));
}

}  // namespace Welkin

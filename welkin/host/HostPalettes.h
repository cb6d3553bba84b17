// Hides the palettes and docked bars of a host that has no suite for doing so itself, and shows them again.
#pragma once

#include <cstdint>

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

// Without a main window, the bars are left alone.
class HostPalettes {
public:
    void Hide(HWND mainWindow);
    // Shows only those that Hide found visible.
    void Restore(HWND mainWindow);

private:
    // Bit n modulo 32 stands for the n-th such window in the system's order.
    uint32_t hiddenPalettes_ = 0;
    uint32_t hiddenBars_ = 0;
};

}  // namespace Welkin

// Hides the palettes and docked bars of a host that has no suite for doing so itself, and shows them again.
#pragma once

#include <vector>

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

class HostPalettes {
public:
    // Without a main window, the bars are left alone.
    void Hide(HWND mainWindow);
    // Shows only those that Hide found visible.
    void Restore();

private:
    // By handle and not by position, since hiding one window can change the order of the others.
    std::vector<HWND> hidden_;
};

}  // namespace Welkin

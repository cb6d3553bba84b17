// Reads the text that a module draws itself, and that no window can therefore be asked for.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "welkin/runtime/base/Win32.h"

namespace Testing {

struct DrawnText {
    std::wstring text;  // Without the mnemonic's ampersand.
    // The screen pixel at which it was drawn: the left end of a line's baseline, or the corner of a wrapped text.
    // Meaningless for text that went through a buffer.
    POINT origin;
    COLORREF color;  // The device context's text colour.
    LONG weight;     // Of the device context's font: FW_NORMAL, FW_BOLD, ...
};

// For the messages of failed expectations.
void PrintTo(const DrawnText& drawn, std::ostream* out);

// Listens to the module's two text-drawing calls into the system, for as long as it stays loaded.
void WatchTextOf(HMODULE module);

// Has the window redrawn, and answers what that wrote. On the window's thread.
std::vector<DrawnText> ReadTextIn(HWND window);

}  // namespace Testing

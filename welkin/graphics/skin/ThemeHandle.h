// A shared handle to a visual-styles theme, for the few parts that the system draws.
#pragma once

#include "welkin/runtime/base/Win32.h"

#include <memory>

namespace Welkin {

// Copies share the theme, which is closed with the last of them. Without visual styles the handle is not open, and
// the caller draws a fallback of its own.
class ThemeHandle {
public:
    ThemeHandle() = default;
    ThemeHandle(HWND window, const wchar_t* classList);

    [[nodiscard]] static bool IsAppThemed();

    [[nodiscard]] bool IsOpen() const { return theme_ != nullptr; }
    void DrawBackground(HDC dc, int part, int state, const RECT& rect, const RECT* clip = nullptr) const;
    void Release() { theme_.reset(); }

private:
    std::shared_ptr<void> theme_;
};

}  // namespace Welkin

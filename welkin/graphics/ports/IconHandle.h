// A system icon with its size in pixels, which is measured on first use.
#pragma once

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

// Does not own the icon. A null or unreadable icon measures 0 by 0.
class IconHandle {
public:
    IconHandle() = default;
    explicit IconHandle(HICON icon, int width = -1, int height = -1) : icon_(icon), width_(width), height_(height) {}

    [[nodiscard]] HICON GetHandle() const { return icon_; }
    [[nodiscard]] int GetWidth() const;
    [[nodiscard]] int GetHeight() const;

private:
    void MeasureSize() const;

    HICON icon_ = nullptr;
    mutable int width_ = -1;
    mutable int height_ = -1;
};

[[nodiscard]] SIZE GetIconHandleSize(HICON icon);

}  // namespace Welkin

// What is on the screen, as a person would see it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "welkin/runtime/base/Win32.h"

namespace Testing {

class Screenshot {
public:
    // The area is in screen pixels.
    explicit Screenshot(const RECT& area);
    // Of a device context without scale or origin, such as an offscreen image's.
    Screenshot(HDC source, const RECT& area);
    static Screenshot OfScreen();
    static Screenshot OfClientArea(HWND window);
    // What has been drawn into the client area so far, which the screen shows only after a delay.
    static Screenshot OfDrawingIn(HWND window);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // 0xRRGGBB, counted from the area's corner.
    uint32_t At(int x, int y) const { return pixels_.at(static_cast<size_t>(y) * width_ + x); }

    // Writes the picture to ScreenshotPath(name).
    void Save(std::string_view name) const;

    bool operator==(const Screenshot&) const = default;

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

}  // namespace Testing

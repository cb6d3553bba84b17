#include "tests/support/Screenshot.h"

#include <png.h>

#include <stdexcept>

#include "tests/support/Paths.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Testing {

Screenshot::Screenshot(const RECT& area) : Screenshot(Welkin::ScopedWindowDC().Get(), area) {}

Screenshot::Screenshot(HDC source, const RECT& area)
    : width_(area.right - area.left), height_(area.bottom - area.top), pixels_(static_cast<size_t>(width_) * height_) {
    BITMAPINFO format{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                    .biWidth = width_,
                                    .biHeight = -height_,
                                    .biPlanes = 1,
                                    .biBitCount = 32}};
    HDC memory = ::CreateCompatibleDC(source);
    HBITMAP bitmap = ::CreateCompatibleBitmap(source, width_, height_);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width_, height_, source, area.left, area.top, SRCCOPY);
    ::SelectObject(memory, previous);
    ::GetDIBits(memory, bitmap, 0, height_, pixels_.data(), &format, DIB_RGB_COLORS);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    for (uint32_t& pixel : pixels_)
        pixel &= 0xFFFFFF;
}

Screenshot Screenshot::OfScreen() {
    return Screenshot({0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)});
}

Screenshot Screenshot::OfClientArea(HWND window) {
    RECT area{};
    ::GetClientRect(window, &area);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return Screenshot(area);
}

Screenshot Screenshot::OfDrawingIn(HWND window) {
    RECT area{};
    ::GetClientRect(window, &area);
    // Not the window's own device context, which carries a scale and an origin.
    HDC source = ::GetDCEx(window, nullptr, DCX_CACHE);
    const Welkin::ScopeExit release([=] { ::ReleaseDC(window, source); });
    return Screenshot(source, area);
}

void Screenshot::Save(std::string_view name) const {
    std::vector<uint32_t> opaque = pixels_;
    for (uint32_t& pixel : opaque)
        pixel |= 0xFF000000;
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(width_),
                    .height = static_cast<png_uint_32>(height_),
                    .format = PNG_FORMAT_BGRA};
    if (!png_image_write_to_file(&image, ScreenshotPath(name).string().c_str(), 0, opaque.data(), 0, nullptr))
        throw std::runtime_error(image.message);
}

}  // namespace Testing

// A bare GDI surface and a bare window, for the tests of what lies below the ports.
#pragma once

#include "welkin/graphics/theme/CColor.h"
#include "welkin/runtime/base/Handles.h"

namespace Testing {

// Starts out white.
class GdiCanvas {
public:
    static constexpr int kSide = 32;

    GdiCanvas() { Fill(); }

    [[nodiscard]] HDC Dc() const { return dc_.Get(); }
    // With the selected brush, which is the white one at first.
    void Fill() const { ::PatBlt(Dc(), 0, 0, kSide, kSide, PATCOPY); }
    [[nodiscard]] Welkin::CColor At(int x, int y) const {
        return Welkin::ColorRefToColor(::GetPixel(Dc(), x, y)) & ~Welkin::kTransparencyMask;
    }

private:
    Welkin::UniqueBitmap bitmap_{::CreateCompatibleBitmap(Welkin::ScopedWindowDC().Get(), kSide, kSide)};
    Welkin::UniqueDC dc_{::CreateCompatibleDC(nullptr)};
    Welkin::ScopedSelection selection_{dc_.Get(), bitmap_.Get()};
};

// Frameless, with its size in pixels.
inline Welkin::UniqueWindow MakeBareWindow(int width, int height, DWORD style = 0, HWND owner = nullptr) {
    return Welkin::UniqueWindow(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | style, 40, 20, width, height, owner,
                                                  nullptr, nullptr, nullptr));
}

}  // namespace Testing

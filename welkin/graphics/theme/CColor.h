// The framework's colour value and its conversions to and from GDI's.
#pragma once

#include <cstdint>

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

// 0xTTRRGGBB. TT is a transparency, 0 for opaque: GDI ignores it, and GDI+ draws with an alpha of 255 - TT.
using CColor = std::uint32_t;

inline constexpr CColor kBlackColor = 0x000000;
inline constexpr CColor kWhiteColor = 0xFFFFFF;
inline constexpr CColor kTransparencyMask = 0xFF000000;

// Sets the transparency to 255; clear it before drawing with GDI+.
constexpr CColor ColorRefToColor(COLORREF color) {
    return kTransparencyMask | (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

// Gives the palette-relative form, 0x02BBGGRR.
constexpr COLORREF ColorToColorRef(CColor color) {
    return 0x02000000 | (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

}  // namespace Welkin

// The sizes of scroll bars, in view units. The width is a bar's thickness, and the length its default one. Those of the
// native bar do not follow the system's settings.
#pragma once

#include "welkin/layout/constants/ControlConstants.h"

namespace Welkin {

[[nodiscard]] constexpr double GetSystemScrollBarWidth() {
    return 16.0;
}

[[nodiscard]] constexpr double GetSystemScrollBarInset() {
    return 0.0;
}

[[nodiscard]] constexpr double GetSystemScrollBarLength() {
    return 64.0;
}

[[nodiscard]] constexpr double GetCustomScrollBarWidth(EScrollbarStyle style) {
    switch (style) {
        case kScrollbarStyle_Halvek: return 15.0;
        case kScrollbarStyle_HalvekMini: return 11.0;
        default: return GetSystemScrollBarWidth();
    }
}
[[nodiscard]] constexpr double GetCustomScrollBarInset(EScrollbarStyle) {
    return 0.0;
}
[[nodiscard]] constexpr double GetCustomScrollBarLength(EScrollbarStyle) {
    return 64.0;
}

}  // namespace Welkin

// The sizes of native scroll bars, in view units. They do not follow the system's settings.
#pragma once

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

}  // namespace Welkin

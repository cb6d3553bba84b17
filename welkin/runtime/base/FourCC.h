// Four-character codes: the magics, chunk tags and host keys, with the first character in the high byte.
#pragma once

#include <cstdint>

namespace Welkin {

// FourCC("Wlkn") is 0x576C6B6E. Usable in case labels.
constexpr uint32_t FourCC(const char (&text)[5]) {
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
        code = code << 8 | static_cast<uint8_t>(text[i]);
    }
    return code;
}

}  // namespace Welkin

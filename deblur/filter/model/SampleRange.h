// Between the host's 16-bit samples, 0 to 32768, and the engine's, 0 to 65535. Pixmaps always hold the host's.
#pragma once

#include <cstdint>

namespace Project {

inline constexpr uint16_t kHostWhite16 = 32768;
inline constexpr uint16_t kEngineWhite16 = 65535;

[[nodiscard]] constexpr uint16_t ToEngineRange(uint16_t sample) {
    return sample >= kHostWhite16 ? kEngineWhite16 : static_cast<uint16_t>(sample * 2);
}

[[nodiscard]] constexpr uint16_t ToHostRange(uint16_t sample) {
    return sample == kEngineWhite16 ? kHostWhite16 : static_cast<uint16_t>(sample / 2);
}

}  // namespace Project

// Picks the instance of a row routine that suits a pixmap's depth.
#pragma once

#include <cstdint>

namespace Welkin {

// Calls `routine` with a zero of the unsigned type that has `depth` bits; does nothing unless that is 8, 16 or 32.
template <class Routine>
void WithSampleType(int depth, const Routine& routine) {
    if (depth == 8) {
        routine(uint8_t{});
    } else if (depth == 16) {
        routine(uint16_t{});
    } else if (depth == 32) {
        routine(uint32_t{});
    }
}

}  // namespace Welkin

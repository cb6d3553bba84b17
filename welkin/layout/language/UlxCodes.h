// The numbers behind a layout text's place_ and align_ names.
#pragma once

#include <cstdint>

namespace Welkin {

enum class EUlxPlacement : int32_t {
    kColumn = 0,
    kRow = 1,
    kOverlay = 2,  // every child occupies the whole interior
};

enum class EUlxAlignment : int32_t {
    kUnset = 0,
    kFill = 1,
    kCenter = 2,
    kProportional = 3,
    kStart = 4,  // left or top
    kEnd = 5,    // right or bottom
};

}  // namespace Welkin

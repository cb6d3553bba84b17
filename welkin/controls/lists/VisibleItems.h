// How many items the dropped list of a radio popup or a combo box shows before it scrolls.
#pragma once

#include "welkin/layout/attributes/ControlAttributes.h"

namespace Welkin {

// At least 1.
[[nodiscard]] inline int ReadMaxVisibleItems(const UlxGeneratorContext& context) {
    constexpr int kDefault = 32;
    const int count = ReadMaxItems(context);
    return count >= 1 ? count : kDefault;
}

}  // namespace Welkin

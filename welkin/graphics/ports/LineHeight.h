// The distance between two lines of text.
#pragma once

#include "welkin/graphics/ports/TextOptions.h"

namespace Welkin {

[[nodiscard]] constexpr double GetLineHeight(const FontMetrics& metrics) {
    return metrics.ascent + metrics.descent + metrics.leading;
}

}  // namespace Welkin

// The parts of a control that is a framed well with an arrow button at its right end.
#pragma once

#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

struct WellGeometry {
    static constexpr double kButtonWidth = 17.0;
    static constexpr double kFrameWidth = 2.0;

    CDoubleRect content;

    [[nodiscard]] CDoubleRect Frame() const {
        return {content.left, content.top, content.right - kButtonWidth, content.bottom};
    }
    [[nodiscard]] CDoubleRect Well() const { return Frame().InsetBy(kFrameWidth, kFrameWidth); }
    // Includes the right side of the frame.
    [[nodiscard]] CDoubleRect Arrow() const { return {Well().right, content.top, content.right, content.bottom}; }
};

}  // namespace Welkin

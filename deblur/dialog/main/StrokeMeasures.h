// A hand-drawn stroke as the Blur Direction controls show it.
#pragma once

#include <cmath>

#include "deblur/filter/model/PManualKernel.h"
#include "welkin/runtime/base/Math.h"

namespace Project {

struct StrokeMeasures {
    explicit StrokeMeasures(const KernelStroke& stroke)
        : length(std::hypot(stroke.end.x - stroke.start.x, stroke.end.y - stroke.start.y)),
          radians(stroke.IsEmpty() ? 0.0f : std::atan2(stroke.start.y - stroke.end.y, stroke.end.x - stroke.start.x)) {}

    // From 0 to 360.
    [[nodiscard]] double GetDegrees() const { return RadiansToDegrees(radians) + (radians < 0 ? 360.0 : 0.0); }

    float length;   // In image pixels.
    float radians;  // Anticlockwise from the right, as seen on the screen.
};

}  // namespace Project

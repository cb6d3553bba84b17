// The arithmetic of hand-drawn strokes, in image pixels. A stroke's angle runs anticlockwise on the screen from the
// direction to the right, in radians.
#pragma once

#include <optional>

#include "deblur/dialog/main/StrokeMeasures.h"
#include "deblur/filter/model/PManualKernel.h"

namespace Project {

[[nodiscard]] CFloatPoint GetMidpoint(const KernelStroke& stroke);
[[nodiscard]] KernelStroke MakeStroke(CFloatPoint midpoint, double angle, double length);

// What a stroke must keep within.
struct StrokeLimits {
    // Those of the running filter's image.
    [[nodiscard]] static StrokeLimits ForImage();

    // How far a stroke may reach along either axis.
    [[nodiscard]] float GetMaxExtent() const;
    [[nodiscard]] double GetMaxLength(double angle) const;

    // Shortened about its midpoint, if it reaches too far.
    [[nodiscard]] KernelStroke LimitLength(const KernelStroke& stroke) const;
    // Shifted into the image; none when no kernel's square there would hold it.
    [[nodiscard]] std::optional<KernelStroke> FitPoints(KernelStroke stroke) const;
    // Where a dragged end goes, given the other; none while the two are too close to have a direction.
    [[nodiscard]] std::optional<CFloatPoint> PlaceEnd(CFloatPoint fixed, CFloatPoint pointer) const;

    CFloatRect image;
    int maxKernelSize = 0;
};

}  // namespace Project

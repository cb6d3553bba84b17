// One blur kernel as the deconvolvers see it.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

struct kernelRegion {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const kernelRegion&) const = default;
};

// A copy shares the kernel's pixels.
struct kernelRecord {
    matrix kernel{};                   // Square, at full image resolution.
    kernelRegion region{};             // Where it was estimated, in full-resolution pixels; only its centre matters.
    float smoothing = 0.3f;            // 0 to 1.
    float artifactSuppression = 0.3f;  // 0 to 1.
    bool isManual = false;             // Drawn by hand; deconvolved and blended like any other.
};

}  // namespace ZanthDeblur

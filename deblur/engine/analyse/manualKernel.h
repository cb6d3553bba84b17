// Kernels of a straight camera motion, made from a stroke that the user draws.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// The line kernel in its square.
[[nodiscard]] matrix makeManualKernel(float length, float angle, int minimumSide, int maximumSide);

// A line one pixel wide with soft sides and ends, odd in both directions, summing to just under 1. The length is in
// pixels, at least 1; the angle is in degrees, counter-clockwise from the x axis as seen on the screen.
[[nodiscard]] matrix makeLineKernel(float length, float angle);

// Centres the kernel in a square of twice its longer side, brought within the limits and then made odd. A kernel
// that is larger is cut and normalised again; one that fits exactly is shared.
[[nodiscard]] matrix padKernelToSquare(const matrix& kernel, int minimumSide, int maximumSide);

}  // namespace ZanthDeblur

// Extends an image to a transform size so that, read periodically, it has no seam to ring.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

inline constexpr int kSmallestPaddableSide = 3;

// Puts the source (at least 3 x 3) into the top-left corner of a destination that is larger in both directions, and
// fills the rest with the harmonic interpolation from the source's last rows and columns to its first.
void padForFft(const matrix& source, const matrix& destination);

// padForFft, blended near the source's borders into a copy blurred with a Gaussian of the kernel's size, as the blur
// model expects there. A sigma of 0 means a sixth of the kernel's width.
void edgeTaper(const matrix& source, const matrix& destination, pixelSize kernelSize, float sigma = 0);

// The share of the unblurred image in edgeTaper: 0 on the borders of an image of the given size and beyond them,
// rising to 1 within the kernel's extent. A width of 0 means the size of `weights`.
void taperWeights(const matrix& weights, const matrix& kernel, pixelSize imageSize);

}  // namespace ZanthDeblur

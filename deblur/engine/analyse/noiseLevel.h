// Measures a picture's noise in two steps: find its flattest region, then take the spread of that region's pixels.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// `image` is the grey picture, possibly reduced. The answer is in source pixels, inside the source, never empty and
// at most 201 pixels a side. Well-exposed regions are preferred.
pixelRect findFlattestRegion(const matrix& image, pixelSize sourceSize);

// The standard deviation, on the scale 0 to 1, in the calmest tenth of the well-exposed 25 x 25 windows of a patch
// at full resolution; 0 with fewer than ten such windows. Fine texture reads as noise.
float estimateNoiseLevel(const matrix& patch);

}  // namespace ZanthDeblur

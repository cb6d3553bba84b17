// A rough guess of the kernel size that a picture needs, from the extent of its derivatives' autocorrelation.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// `patch` is grey, at full resolution and at least 3 x 3; `sourceSize` is the whole picture's. The result is odd,
// at least 31 and, before it is made odd, at most 150 or a tenth of the source's side, whichever is more.
int estimateBlurSize(const matrix& patch, pixelSize sourceSize);

// Two measurements of half the blur's extent, in pixels of an image that has no seams.
pixelSize extentFromGradientSpectrum(const matrix& image);
pixelSize extentFromCrossDerivativeSpectrum(const matrix& image);

// The bounding size of the centre pixel together with the values above 1 % of the peak that connect to it, also
// diagonally.
pixelSize connectedExtent(const matrix& image);

}  // namespace ZanthDeblur

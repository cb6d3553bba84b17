// A rough guess of the kernel size that a picture needs, from the extent of its derivatives' autocorrelation.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// `patch` is grey, at full resolution and at least 3 x 3; `sourceSize` is the whole picture's. The result is odd,
// at least 31 and, before it is made odd, at most 150 or a tenth of the source's side, whichever is more.
int estimateBlurSize(const matrix& patch, pixelSize sourceSize);

// Two measurements of half the blur's extent, in pixels of an image that has no seams and is at least 3 x 3. The
// first is from the whitened power of the gradients.
pixelSize extentFromGradientSpectrum(const matrix& image);

// The second is from the mixed difference T = dy(dx(image)), whitened as |FFT(T)|^2 / (|FFT(D)|^2 + 10), with D
// the 3 x 3 mask of rows (0, -1, 1), (0, 1, -1), (0, 0, 0) centred on the origin. Only the power of D's response
// enters, which a shift leaves alone, so D is taken as its 2 x 2 block of non-zero values with the corner on the
// origin: the same power at any transform size that holds the 3 x 3 mask.
pixelSize extentFromCrossDerivativeSpectrum(const matrix& image);

// The bounding size of the centre pixel together with the values above 1 % of the peak that connect to it, also
// diagonally.
pixelSize connectedExtent(const matrix& image);

}  // namespace ZanthDeblur

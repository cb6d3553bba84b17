// Gaussian weight images, normalised to sum 1.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// Fills the whole image. The centre may lie anywhere; a sigmaCols of 0 means sigmaRows.
void gaussianWeights(const matrix& image, pixelPoint centre, float sigmaRows, float sigmaCols = 0);

// The same around the image's centre pixel.
void gaussianKernel(const matrix& image, float sigmaRows, float sigmaCols = 0);

// The deviation at which a side spans three deviations either way.
constexpr float sigmaForSide(int side) {
    return ratio(side, 6);
}

// A new kernel with sigmaForSide in both directions.
[[nodiscard]] matrix fittedGaussian(pixelSize size);

}  // namespace ZanthDeblur

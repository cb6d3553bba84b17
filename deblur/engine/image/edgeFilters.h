// The two non-linear filters that turn a noisy, soft image into one of flat areas and steep edges.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// Each pixel becomes the mean of its window, clipped to the image, weighted by Gaussians of distance and of the
// difference in value. The destination must not be the source.
void bilateralFilter(const matrix& source, const matrix& destination, float spatialSigma, float rangeSigma, int radius);

// One step that moves each pixel away from the middle of its edge by step/2 times the length of its central
// differences, which are not halved. The image is at least 2 x 2; the destination may be the source.
void shockFilter(const matrix& source, const matrix& destination, float step);

}  // namespace ZanthDeblur

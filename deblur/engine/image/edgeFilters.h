// The two non-linear filters that turn a noisy, soft image into one of flat areas and steep edges.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// Each pixel becomes the mean of its window, clipped to the image, weighted by Gaussians of distance and of the
// difference in value:
//
//   out(p) = sum of K(q - p) e(p, q) source(q) / sum of K(q - p) e(p, q), over the window's q,
//   e(p, q) = exp(-(source(q) - source(p))^2 / (2 rangeSigma^2)),
//
// with K the normalised spatial Gaussian of the window. The exponential is a polynomial, within a relative 3e-7 of it
// for the arguments from 0 down to -60, and exp(-60) below. rangeSigma^2 must not be 0, where equal values would give
// the argument 0 x -infinity. The destination has the source's size and is not the source.
void bilateralFilter(const matrix& source, const matrix& destination, float spatialSigma, float rangeSigma, int radius);

// One step that moves each pixel away from the middle of its edge by step/2 times the length of its central
// differences, which are not halved. The image is at least 2 x 2; the destination may be the source.
void shockFilter(const matrix& source, const matrix& destination, float step);

}  // namespace ZanthDeblur

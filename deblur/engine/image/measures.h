// Figures that judge kernels and latent images.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// The sum of sqrt|k| over the fourth root of the pixel count N. For a kernel that sums to 1 it runs from N^(-1/4)
// for a single spike to N^(1/4) for a flat one.
double kernelSparsity(const matrix& kernel);

// Whether an estimate is worth applying: neither empty nor smeared over its whole square.
bool isKernelPlausible(const matrix& kernel);

// Keeps the values above the threshold and clears the rest, NaN too. May work in place.
void thresholdKernel(const matrix& source, const matrix& destination, float threshold);

// The mean squared difference after the kernel is brought to the reference's size.
double compareKernels(const matrix& kernel, const matrix& reference);

// Sum |d| / sum d^2 of the horizontal differences plus the same of the vertical ones: lower is sharper.
// NaN for a flat image.
double gradientEnergy(const matrix& image);

}  // namespace ZanthDeblur

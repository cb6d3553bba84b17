// Linear operations on a pixel's neighbourhood: differences, the Laplacian and box sums.
// Except in boxSum, the destination must not be the source.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// The next pixel minus this one; 0 in the last column or row.
void forwardDifferenceX(const matrix& source, const matrix& destination);
void forwardDifferenceY(const matrix& source, const matrix& destination);

// The same, the first column or row following the last.
void circularDifferenceX(const matrix& source, const matrix& destination);
void circularDifferenceY(const matrix& source, const matrix& destination);

enum class laplacianBorder {
    kZero,     // Pixels outside the image are 0.
    kReflect,  // No flux across the border: a constant image gives 0.
};

// 4 x centre minus the four neighbours, which is minus the usual Laplacian. The image is at least 2 x 2.
void applyLaplacian(const matrix& source, const matrix& destination, laplacianBorder border);

inline constexpr int kSameRadius = -1;

// The sum over the window of the given radii, clipped to the image. It is a difference of running sums, so its
// rounding error grows with the image, not with the window.
void boxSum(const matrix& source, const matrix& destination, int radiusRows, int radiusCols = kSameRadius);

}  // namespace ZanthDeblur

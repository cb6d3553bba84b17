/*
 * Builds Gaussian weights as the product of one vertical and one horizontal curve, so exp runs
 * once per row and column, not per pixel. The other builders go through gaussianWeights, which
 * normalises last.
 */
#include "deblur/engine/image/gaussian.h"

#include <cmath>
#include <vector>

#include "deblur/engine/image/arithmetic.h"

namespace ZanthDeblur {
namespace {

std::vector<double> bellCurve(int length, int centre, float sigma) {
    const double factor = -1 / (2.0 * sigma * sigma);
    std::vector<double> curve(length);
    for (int i = 0; i < length; ++i) {
        // Subtracting in double keeps a centre far outside the image from overflowing int.
        const double offset = static_cast<double>(i) - centre;
        curve[i] = std::exp(offset * offset * factor);
    }
    return curve;
}

}  // namespace

void gaussianWeights(const matrix& image, pixelPoint centre, float sigmaRows, float sigmaCols) {
    const std::vector<double> vertical = bellCurve(image.rows, centre.y, sigmaRows);
    const std::vector<double> horizontal = bellCurve(image.cols, centre.x, sigmaCols == 0 ? sigmaRows : sigmaCols);
    for (int r = 0; r < image.rows; ++r) {
        for (int c = 0; c < image.cols; ++c) {
            image(r, c) = static_cast<float>(vertical[r] * horizontal[c]);
        }
    }
    normalizeKernel(image, image);
}

void gaussianKernel(const matrix& image, float sigmaRows, float sigmaCols) {
    // An even side has no middle pixel, so the upper or left one is taken: 4 columns give 1.
    gaussianWeights(image, {(image.cols - 1) / 2, (image.rows - 1) / 2}, sigmaRows, sigmaCols);
}

matrix fittedGaussian(pixelSize size) {
    matrix kernel(size);
    gaussianKernel(kernel, sigmaForSide(size.height), sigmaForSide(size.width));
    return kernel;
}

}  // namespace ZanthDeblur

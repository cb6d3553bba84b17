/*
 * Reduces kernels and images to single scores, summed in double by sumOver. Sparsity decides
 * whether a kernel is plausible, compareKernels gives a mean squared error, and gradientEnergy
 * adds one ratio per direction.
 */
#include "deblur/engine/image/measures.h"

#include <cmath>

#include "deblur/engine/image/parallel.h"
#include "deblur/engine/image/resample.h"

namespace ZanthDeblur {
namespace {

constexpr double kMaxPlausibleSparsity = 3.5;

// The sum of term(r, c) over a rectangle, in double precision.
template <typename Term>
double sumOver(pixelSize size, const Term& term) {
    double sum = 0;
    for (int r = 0; r < size.height; ++r) {
        for (int c = 0; c < size.width; ++c) {
            sum += term(r, c);
        }
    }
    return sum;
}

double square(double value) {
    return value * value;
}

double pixelCount(const matrix& image) {
    return static_cast<double>(image.rows) * image.cols;
}

double differenceEnergy(const matrix& image, pixelPoint step) {
    // Both directions skip the last row and column, so the stepped pixel stays inside.
    const pixelSize starts{image.cols - 1, image.rows - 1};
    const auto difference = [&](int r, int c) { return image(r + step.y, c + step.x) - image(r, c); };
    // Steep edges score lower: one step of 0.5 gives 0.5 / 0.25 = 2, two of 0.25 give 0.5 / 0.125
    // = 4.
    return sumOver(starts, [&](int r, int c) { return std::abs(difference(r, c)); }) /
           sumOver(starts, [&](int r, int c) { return square(difference(r, c)); });
}

}  // namespace

// Grows with spread: in a 4 x 4 kernel a single 1 gives 1 / 2 = 0.5, sixteen values of 1/16 give 4
// / 2 = 2.
double kernelSparsity(const matrix& kernel) {
    const double roots = sumOver(kernel.size(), [&](int r, int c) { return std::sqrt(std::abs(kernel(r, c))); });
    return roots / std::sqrt(std::sqrt(pixelCount(kernel)));
}

bool isKernelPlausible(const matrix& kernel) {
    const double sparsity = kernelSparsity(kernel);
    // An all-zero kernel scores 0 and fails, as does a NaN score.
    return sparsity > 0 && sparsity < kMaxPlausibleSparsity;
}

void thresholdKernel(const matrix& source, const matrix& destination, float threshold) {
    // A value equal to the threshold becomes 0; the rest are not rescaled.
    const auto keepAbove = [threshold](float value) { return value > threshold ? value : 0.0f; };
    mapPixels(destination, keepAbove, source);
}

double compareKernels(const matrix& kernel, const matrix& reference) {
    const matrix scaled = resizedKernel(kernel, reference.size());
    return sumOver(reference.size(), [&](int r, int c) { return square(scaled(r, c) - reference(r, c)); }) /
           pixelCount(reference);
}

double gradientEnergy(const matrix& image) {
    return differenceEnergy(image, {1, 0}) + differenceEnergy(image, {0, 1});
}

}  // namespace ZanthDeblur

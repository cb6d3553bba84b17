/*
 * Hands small per-entry functions to mapPixels, and folds rows into a single number or a line of
 * sums. The reductions walk the image row by row and add in single precision, so their order of
 * addition affects the last digits. normalizeKernel joins both kinds: it takes the norm of the
 * whole source before scaling anything, which is why it also works in place.
 */
#include "deblur/engine/image/arithmetic.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {
namespace {

// Carries one running value through all rows, first pixel to last, so a step that prefers the
// earlier of two equals does so for the whole image. An empty image returns `start`.
template <typename Step>
float foldPixels(const matrix& image, float start, Step step) {
    for (int r = 0; r < image.rows; ++r) {
        start = std::accumulate(image.row(r), image.row(r) + image.cols, start, step);
    }
    return start;
}

}  // namespace

void scaleMatrix(const matrix& source, const matrix& destination, float factor) {
    const auto scale = [factor](float value) { return value * factor; };
    mapPixels(destination, scale, source);
}

void linearCombination(const matrix& a, float alpha, const matrix& b, float beta, const matrix& out) {
    const auto combine = [alpha, beta](float x, float y) { return alpha * x + beta * y; };
    mapPixels(out, combine, a, b);
}

void addMatrices(const matrix& a, const matrix& b, const matrix& out) {
    mapPixels(out, std::plus(), a, b);
}

void subtractMatrices(const matrix& a, const matrix& b, const matrix& out) {
    mapPixels(out, std::minus(), a, b);
}

void multiplyMatricesScaled(const matrix& a, const matrix& b, const matrix& out, float factor) {
    const auto multiply = [factor](float x, float y) { return x * y * factor; };
    mapPixels(out, multiply, a, b);
}

void divideMatrices(const matrix& a, const matrix& b, const matrix& out) {
    mapPixels(out, std::divides(), a, b);
}

void mixMatrices(const matrix& a, const matrix& b, const matrix& weight, const matrix& out) {
    // The weight is not clamped: 0.25 between 8 and 4 gives 2 + 3 = 5, and a weight outside 0 to 1
    // extrapolates.
    const auto mix = [](float x, float y, float w) { return w * x + (1 - w) * y; };
    mapPixels(out, mix, a, b, weight);
}

void hypotMatrices(const matrix& a, const matrix& b, const matrix& out) {
    // The squares are taken without rescaling, so entries should stay below about 1e19, where
    // their sum still fits a float.
    const auto length = [](float x, float y) { return std::sqrt(x * x + y * y); };
    mapPixels(out, length, a, b);
}

void signMatrix(const matrix& source, const matrix& destination) {
    mapPixels(destination, signOf, source);
}

void multiplySpectra(const complexMatrix& a, const complexMatrix& b, const complexMatrix& out, complexFloat factor) {
    const auto multiply = [factor](complexFloat x, complexFloat y) { return x * y * factor; };
    mapPixels(out, multiply, a, b);
}

void multiplyByConjugate(const complexMatrix& a, const complexMatrix& b, const complexMatrix& out) {
    // The order of the operands matters: 1 + 2i with 3 + 4i gives 11 + 2i, and swapped it gives
    // the conjugate, 11 - 2i.
    const auto multiply = [](complexFloat x, complexFloat y) { return x * conjugate(y); };
    mapPixels(out, multiply, a, b);
}

void multiplySpectrumByReal(const complexMatrix& a, const matrix& weight, const complexMatrix& out) {
    // The spectrum has to be the left factor, because complexFloat defines its product with a
    // float only in that order.
    mapPixels(out, std::multiplies(), a, weight);
}

void extractComplexPart(const complexMatrix& source, const matrix& destination, complexPart part) {
    const auto pick = [part](complexFloat value) { return part == complexPart::kReal ? value.re : value.im; };
    mapPixels(destination, pick, source);
}

float dotProduct(const matrix& a, const matrix& b) {
    float sum = 0;
    for (int r = 0; r < a.rows; ++r) {
        // Each row gets its own subtotal, which limits rounding: a float sum that has reached 2^24
        // = 16777216 no longer changes when 1 is added.
        sum += std::inner_product(a.row(r), a.row(r) + a.cols, b.row(r), 0.0f);
    }
    return sum;
}

float sumAbs(const matrix& image) {
    const auto addMagnitude = [](float sum, float value) { return sum + std::abs(value); };
    float sum = 0;
    for (int r = 0; r < image.rows; ++r) {
        sum += std::accumulate(image.row(r), image.row(r) + image.cols, 0.0f, addMagnitude);
    }
    return sum;
}

float maxAbs(const matrix& image) {
    // The strict comparison keeps the earlier of two equal magnitudes, so 2, -5, 5 gives -5, and
    // it passes over NaN.
    return foldPixels(image, 0,
                      [](float best, float value) { return std::abs(value) > std::abs(best) ? value : best; });
}

float maxValue(const matrix& image) {
    // The positive start keeps the result usable as a divisor even for an image without positive
    // values.
    return foldPixels(image, std::numeric_limits<float>::min(),
                      [](float best, float value) { return std::max(best, value); });
}

// The norm counts magnitudes, so a kernel with negative entries need not sum to 1 afterwards: 3,
// -1 becomes 0.75, -0.25. With kMaxAbs the divisor keeps its sign, so a negative peak becomes +1
// and the other signs flip with it.
void normalizeKernel(const matrix& source, const matrix& destination, kernelNorm norm) {
    const float divisor = norm == kernelNorm::kSumAbs ? sumAbs(source) : maxAbs(source);
    scaleMatrix(source, destination, divisor == 0 ? 1 : 1 / divisor);
}

void sumRows(const matrix& source, const matrix& destination) {
    destination.fillZero();
    for (int r = 0; r < source.rows; ++r) {
        destination(r, 0) = std::accumulate(source.row(r), source.row(r) + source.cols, 0.0f);
    }
}

void sumColumns(const matrix& source, const matrix& destination) {
    destination.fillZero();
    // A narrower destination receives only the first columns' sums; a wider one keeps zeros in the
    // rest.
    const int count = std::min(source.cols, destination.cols);
    for (int r = 0; r < source.rows; ++r) {
        mapRow(count, destination.data, std::plus(), destination.data, source.row(r));
    }
}

void transposeMatrix(const matrix& source, const matrix& destination) {
    for (int r = 0; r < source.rows; ++r) {
        for (int c = 0; c < source.cols; ++c) {
            // In place, writing (1, 0) from (0, 1) would destroy an entry that the next row still
            // has to read.
            destination(c, r) = source(r, c);
        }
    }
}

void flipLeftRight(const matrix& source, const matrix& destination) {
    for (int r = 0; r < source.rows; ++r) {
        // In place, 1, 2, 3, 4 would become 4, 3, 3, 4, since the first half is overwritten before
        // it is read.
        std::reverse_copy(source.row(r), source.row(r) + source.cols, destination.row(r));
    }
}

matrix transposed(const matrix& source) {
    matrix result(source.cols, source.rows);
    transposeMatrix(source, result);
    return result;
}

}  // namespace ZanthDeblur

// Entry-wise arithmetic, sums and rearrangements of images and spectra. Each runs over the rows and columns of its
// first operand; the destination may be one of the operands unless the declaration says otherwise.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

void scaleMatrix(const matrix& source, const matrix& destination, float factor);

// out = alpha a + beta b.
void linearCombination(const matrix& a, float alpha, const matrix& b, float beta, const matrix& out);
void addMatrices(const matrix& a, const matrix& b, const matrix& out);
void subtractMatrices(const matrix& a, const matrix& b, const matrix& out);
void multiplyMatricesScaled(const matrix& a, const matrix& b, const matrix& out, float factor);
void divideMatrices(const matrix& a, const matrix& b, const matrix& out);

// out = weight a + (1 - weight) b.
void mixMatrices(const matrix& a, const matrix& b, const matrix& weight, const matrix& out);

// out = sqrt(a^2 + b^2).
void hypotMatrices(const matrix& a, const matrix& b, const matrix& out);

// +1 or -1; 0 for zero and NaN.
constexpr float signOf(float value) {
    return (value > 0 ? 1.0f : 0.0f) - (value < 0 ? 1.0f : 0.0f);
}
void signMatrix(const matrix& source, const matrix& destination);

void multiplySpectra(const complexMatrix& a, const complexMatrix& b, const complexMatrix& out,
                     complexFloat factor = {1, 0});

// out = a conj(b).
void multiplyByConjugate(const complexMatrix& a, const complexMatrix& b, const complexMatrix& out);
void multiplySpectrumByReal(const complexMatrix& a, const matrix& weight, const complexMatrix& out);

enum class complexPart { kReal, kImaginary };
void extractComplexPart(const complexMatrix& source, const matrix& destination, complexPart part);

float dotProduct(const matrix& a, const matrix& b);
float sumAbs(const matrix& image);

// The first entry of largest magnitude, with its sign.
float maxAbs(const matrix& image);

// The largest value, but at least the smallest positive normal float.
float maxValue(const matrix& image);

enum class kernelNorm { kSumAbs, kMaxAbs };

// Divides by the norm; a norm of 0 counts as 1.
void normalizeKernel(const matrix& source, const matrix& destination, kernelNorm norm = kernelNorm::kSumAbs);

// The destinations of the following four must not be their sources.

// Clears the destination and puts the sum of each row into its first column.
void sumRows(const matrix& source, const matrix& destination);

// Clears the destination and puts the sum of each column into its first row.
void sumColumns(const matrix& source, const matrix& destination);
void transposeMatrix(const matrix& source, const matrix& destination);
void flipLeftRight(const matrix& source, const matrix& destination);

// A new image.
[[nodiscard]] matrix transposed(const matrix& source);

}  // namespace ZanthDeblur

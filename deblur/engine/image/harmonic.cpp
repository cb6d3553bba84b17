#include "deblur/engine/image/harmonic.h"

#include <cassert>
#include <cmath>
#include <numbers>
#include <vector>

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/fft.h"
#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {
namespace {

// The spectrum of the odd extension 0, x, 0, -reversed x is -2i times the sine transform.
void scaledSineTransform(const matrix& source, const matrix& destination, float scale) {
    const int n = source.cols;
    const matrix extended(source.rows, 2 * n + 2);
    for (int r = 0; r < source.rows; ++r) {
        const float* from = source.row(r);
        float* to = extended.row(r);
        to[0] = to[n + 1] = 0;
        for (int j = 0; j < n; ++j) {
            to[j + 1] = from[j];
            to[2 * n + 1 - j] = -from[j];
        }
    }
    const complexMatrix spectra(halfSpectrumSize(extended.size()));
    fftRowsRealToComplex(extended, spectra);
    const auto sinePart = [scale](complexFloat value) { return -0.5f * scale * value.im; };
    mapPixels(destination, sinePart, spectra.subView(0, 1, source.rows, n));
}

template <typename RowTransform>
void alongColumns(RowTransform transform, const matrix& source, const matrix& destination) {
    const matrix turned = transposed(source);
    transform(turned, turned);
    transposeMatrix(turned, destination);
}

// For each inner pixel, the sum of its neighbours on the ring.
matrix ringContribution(const matrix& boundary) {
    matrix sums(boundary.rows - 2, boundary.cols - 2, 0);
    for (int r = 0; r < sums.rows; ++r) {
        sums(r, 0) += boundary(r + 1, 0);
        sums(r, sums.cols - 1) += boundary(r + 1, boundary.cols - 1);
    }
    for (int c = 0; c < sums.cols; ++c) {
        sums(0, c) += boundary(0, c + 1);
        sums(sums.rows - 1, c) += boundary(boundary.rows - 1, c + 1);
    }
    return sums;
}

// Column k holds sine mode k of every row. Solves (4 - 2 cos a_k) u(r) - u(r - 1) - u(r + 1) = f(r) down each
// column by elimination, in double precision because the lowest modes of a wide strip are nearly singular.
void solveModes(const matrix& modes) {
    std::vector<double> diagonal(modes.cols);
    for (int k = 0; k < modes.cols; ++k) {
        diagonal[k] = 4 - 2 * std::cos(std::numbers::pi * (k + 1) / (modes.cols + 1));
    }
    // Row r of the system is row r + 1 here, between two rows of zeros.
    const basicMatrix<double> inversePivot(modes.rows + 1, modes.cols, 0);
    const basicMatrix<double> solution(modes.rows + 2, modes.cols, 0);
    for (int r = 1; r <= modes.rows; ++r) {
        for (int k = 0; k < modes.cols; ++k) {
            inversePivot(r, k) = 1 / (diagonal[k] - inversePivot(r - 1, k));
            solution(r, k) = (modes(r - 1, k) + solution(r - 1, k)) * inversePivot(r, k);
        }
    }
    for (int r = modes.rows; r >= 1; --r) {
        for (int k = 0; k < modes.cols; ++k) {
            solution(r, k) += solution(r + 1, k) * inversePivot(r, k);
            modes(r - 1, k) = static_cast<float>(solution(r, k));
        }
    }
}

void solvePoisson(const matrix& values) {
    dstRows(values, values);
    solveModes(values);
    idstRows(values, values);
}

}  // namespace

void dstRows(const matrix& source, const matrix& destination) {
    scaledSineTransform(source, destination, 1);
}

void idstRows(const matrix& source, const matrix& destination) {
    scaledSineTransform(source, destination, ratio(2, source.cols + 1));
}

void dstColumns(const matrix& source, const matrix& destination) {
    alongColumns(dstRows, source, destination);
}

void idstColumns(const matrix& source, const matrix& destination) {
    alongColumns(idstRows, source, destination);
}

// Only the shorter direction is transformed: the longer one is an image's side, rarely a fast length.
void fillHarmonic(const matrix& boundary, const matrix& output) {
    // Without an inside there are no modes, and the ring's sums would be written outside.
    assert(boundary.rows >= 3 && boundary.cols >= 3);
    assert(output.rows >= boundary.rows && output.cols >= boundary.cols);
    const matrix inside = ringContribution(boundary);
    if (inside.cols <= inside.rows) {
        solvePoisson(inside);
    } else {
        alongColumns([](const matrix& turned, const matrix&) { solvePoisson(turned); }, inside, inside);
    }
    if (output.data != boundary.data) {
        boundary.copyTo(output);
    }
    inside.copyTo(output.subView(1, 1, inside.rows, inside.cols));
}

}  // namespace ZanthDeblur

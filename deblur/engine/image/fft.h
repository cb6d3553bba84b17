// Discrete Fourier transforms of real images, and the sizes at which they are fast.
//
// The half spectrum of an image of R x C pixels has R rows and C/2 + 1 columns in natural order; entry (k, l) is the
// sum of x(r, c) exp(-2 pi i (k r / R + l c / C)). All records may be views, and inputs are preserved. Any thread.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// The smallest number not below n whose prime factors are all 13 or less.
int goodFftSize(int n);
pixelSize goodFftSizes(int width, int height);

constexpr pixelSize halfSpectrumSize(pixelSize image) {
    return {image.width / 2 + 1, image.height};
}

// The factor that makes the backward transform the inverse of the forward one.
constexpr float inverseFftScale(pixelSize image) {
    return 1 / (static_cast<float>(image.width) * static_cast<float>(image.height));
}

enum class fftScaling { kUnscaled, kInverse };

void fft2dRealToComplex(const matrix& input, const complexMatrix& output);
void ifft2dComplexToReal(const complexMatrix& input, const matrix& output, fftScaling scaling);

// The half spectrum of every row by itself.
void fftRowsRealToComplex(const matrix& input, const complexMatrix& output);

// A window lies in a periodic image of the given size, at least as large as itself, with its pixel (0, 0) at
// `origin`. Rows outside it cost nothing in one of a transform's two passes.

// The spectrum of the image that is zero outside the window.
void fftOfWindow(const matrix& window, pixelPoint origin, pixelSize size, const complexMatrix& output);

// The window's part of the backward transform, times `scale`.
void ifftToWindow(const complexMatrix& input, pixelSize size, pixelPoint origin, const matrix& window, float scale);

// A new half spectrum.
[[nodiscard]] complexMatrix spectrumOf(const matrix& image);

// The responses of the circular forward differences x(r, c + 1) - x(r, c) and x(r + 1, c) - x(r, c). All rows of the
// first are alike, as are all columns of the second, so the output may be a single row or column.
void differenceSpectrumX(const complexMatrix& output, pixelSize size);
void differenceSpectrumY(const complexMatrix& output, pixelSize size);

// The two responses above, each kept once.
struct differenceSpectra {
    explicit differenceSpectra(pixelSize size);

    complexMatrix x;  // One row.
    complexMatrix y;  // One column.
};

// |Dx|^2 + |Dy|^2 as a new half spectrum: the response of the five-point stencil "4 x centre - neighbours".
[[nodiscard]] matrix laplacianSpectrum(pixelSize size);

}  // namespace ZanthDeblur

// Convolution and correlation by multiplying spectra, and the passage between a kernel and its spectrum.
// A kernel's centre is its middle pixel; of an even side, the earlier of the two middle ones.
#pragma once

#include "deblur/engine/image/matrix.h"
#include "deblur/engine/image/resample.h"

namespace ZanthDeblur {

enum class filterKind { kConvolve, kCorrelate };

// `out` has the image's size, is aligned with it and may be the image itself. With kWrap the kernel must not be
// larger than the image, and the transform has the image's size, however slow that is.
void fftConvolve(const matrix& image, const matrix& out, const matrix& kernel, padMode mode, filterKind kind);
void convolveFft(const matrix& image, const matrix& out, const matrix& kernel, padMode mode);
void correlateFft(const matrix& image, const matrix& out, const matrix& kernel, padMode mode);

// The half spectrum of an image of the given size that holds the kernel with its centre on the origin.
void kernelSpectrum(const matrix& kernel, const complexMatrix& spectrum, pixelSize size);
[[nodiscard]] complexMatrix kernelSpectrum(const matrix& kernel, pixelSize size);

// The same for a point-symmetric kernel, whose spectrum is real.
[[nodiscard]] matrix symmetricKernelSpectrum(const matrix& kernel, pixelSize size);

// The inverse of kernelSpectrum: fills the kernel with the values around the origin.
void kernelFromSpectrum(const complexMatrix& spectrum, const matrix& kernel, pixelSize size);

}  // namespace ZanthDeblur

/*
 * Filters images by multiplying half spectra, with the kernel's centre placed on the origin so
 * that the result is not shifted. fftConvolve pads if asked, transforms, multiplies and cuts the
 * image's area back out. The kernel functions share centredOrigin, so a kernel that goes to a
 * spectrum and back keeps its position.
 */
#include "deblur/engine/image/convolution.h"

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/fft.h"

namespace ZanthDeblur {
namespace {

// Where a kernel's first pixel lies when its centre is on the origin.
pixelPoint centredOrigin(const matrix& kernel) {
    // A side of 5 starts at -2; a side of 4 starts at -1 and covers -1 to 2.
    return {-((kernel.cols - 1) / 2), -((kernel.rows - 1) / 2)};
}

}  // namespace

void fftConvolve(const matrix& image, const matrix& out, const matrix& kernel, padMode mode, filterKind kind) {
    matrix working = image;
    pixelSize size = image.size();
    pixelPoint offset;
    if (mode != padMode::kWrap) {
        // Half the side, rounded down, is the longer reach of an even kernel. A side of 4 reads 2
        // pixels to the left and 1 to the right when convolving, and the reverse when correlating,
        // so equal margins serve both.
        offset = {kernel.cols / 2, kernel.rows / 2};
        working = padMatrix(image, {.top = offset.y, .bottom = offset.y, .left = offset.x, .right = offset.x}, mode);
        // The margins cover the kernel's reach, so the zeros that fill up a good size never arrive in the result.
        size = goodFftSizes(working.cols, working.rows);
    }
    const complexMatrix product(halfSpectrumSize(size));
    fftOfWindow(working, {}, size, product);
    if (kind == filterKind::kConvolve) {
        multiplySpectra(product, kernelSpectrum(kernel, size), product);
    } else {
        multiplyByConjugate(product, kernelSpectrum(kernel, size), product);
    }
    // The offset skips the margin. `out` is first written here, after the image has been read, so
    // the two may be the same.
    ifftToWindow(product, size, offset, out, inverseFftScale(size));
}

void convolveFft(const matrix& image, const matrix& out, const matrix& kernel, padMode mode) {
    fftConvolve(image, out, kernel, mode, filterKind::kConvolve);
}

void correlateFft(const matrix& image, const matrix& out, const matrix& kernel, padMode mode) {
    fftConvolve(image, out, kernel, mode, filterKind::kCorrelate);
}

void kernelSpectrum(const matrix& kernel, const complexMatrix& spectrum, pixelSize size) {
    // Negative positions wrap to the far end: a side of 5 in a size of 8 fills 6, 7, 0, 1, 2. The
    // kernel must fit within the size.
    fftOfWindow(kernel, centredOrigin(kernel), size, spectrum);
}

complexMatrix kernelSpectrum(const matrix& kernel, pixelSize size) {
    complexMatrix spectrum(halfSpectrumSize(size));
    kernelSpectrum(kernel, spectrum, size);
    return spectrum;
}

matrix symmetricKernelSpectrum(const matrix& kernel, pixelSize size) {
    matrix spectrum(halfSpectrumSize(size));
    // Dropping the imaginary part loses nothing only for odd sides; an even kernel is symmetric
    // about a point between pixels, not about the origin.
    extractComplexPart(kernelSpectrum(kernel, size), spectrum, complexPart::kReal);
    return spectrum;
}

void kernelFromSpectrum(const complexMatrix& spectrum, const matrix& kernel, pixelSize size) {
    ifftToWindow(spectrum, size, centredOrigin(kernel), kernel, inverseFftScale(size));
}

}  // namespace ZanthDeblur

/*
 * Divides the plane's spectrum by the kernel's in one regularised step and transforms only the
 * wanted window back to pixels.
 */
#include "deblur/engine/deconvolve/latentEstimatorWiener.h"

#include "deblur/engine/image/fft.h"
#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {
namespace {

// From 0.005 at Smoothing 0 to 0.1 at 1.
float regularisation(float smoothing) {
    return 0.095f * (smoothing * smoothing) + 0.005f;
}

}  // namespace

void wienerSolve(const paddedPlane& plane, const complexMatrix& kernelSpectrum, float smoothing, const matrix& out) {
    const float epsilon = regularisation(smoothing);
    // Epsilon is at least 0.005, so the divisor stays above 0 where the kernel's spectrum
    // vanishes.
    const auto invert = [epsilon](complexFloat y, complexFloat k) { return conjugate(k) * y / (power(k) + epsilon); };
    const complexMatrix deconvolved(plane.spectrum.size());
    mapPixels(deconvolved, invert, plane.spectrum, kernelSpectrum);
    const pixelSize size = plane.observed.size();
    // For a normalised kernel K is 1 at frequency 0, which leaves Y / (1 + epsilon) there; the
    // factor undoes that.
    ifftToWindow(deconvolved, size, {}, out, (1 + epsilon) * inverseFftScale(size));
}

void latentEstimatorWiener::solvePlane(const paddedPlane& plane, const complexMatrix& kernelSpectrum,
                                       const kernelRecord& record, const matrix& out) const {
    wienerSolve(plane, kernelSpectrum, record.smoothing, out);
}

}  // namespace ZanthDeblur

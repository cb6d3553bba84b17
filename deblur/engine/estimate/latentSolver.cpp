/*
 * Recovers the latent image with one closed-form quotient per frequency. setUp must run first: it
 * stores the weights that depend only on the transform size and the derivative order. solve
 * changes no member, so it can be repeated with other kernels, betas and smoothings.
 */
#include "deblur/engine/estimate/latentSolver.h"

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/convolution.h"
#include "deblur/engine/image/fft.h"
#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {
namespace {

// W from |Dx|^2 and |Dy|^2.
float dataWeight(float x, float y, derivativeOrder order) {
    const float firstOrder = kFirstOrderWeight * (x + y);
    if (order == derivativeOrder::kFirst) {
        return 1 + firstOrder;
    }
    // With x = 4 and y = 0 this gives 50 + 100 + 12.5 x 16 = 350, where first order gives 1 + 100
    // = 101.
    return 2 * kFirstOrderWeight + firstOrder + kSecondOrderWeight * (x * x + y * y + x * y);
}

}  // namespace

void latentSolver::setUp(const complexMatrix& blurred, pixelSize fftSize, derivativeOrder order) {
    fftSize_ = fftSize;
    blurred_ = blurred;
    gradientWeight_ = laplacianSpectrum(fftSize);
    dataWeight_.allocate(blurred.rows, blurred.cols);
    const differenceSpectra differences(fftSize);
    forEachRow(blurred.size(), [&](int r) {
        const auto weigh = [y = power(differences.y(r, 0)), order](complexFloat dx) {
            return dataWeight(power(dx), y, order);
        };
        mapRow(blurred.cols, dataWeight_.row(r), weigh, differences.x.data);
    });
}

void latentSolver::solve(const matrix& latent, const matrix& kernel, float beta, const matrix& gaussian) const {
    const complexMatrix spectrum = kernelSpectrum(kernel, fftSize_);
    const auto invert = [beta](complexFloat k, complexFloat b, float w, float g) {
        // At frequency 0 the gradient weight g is 0, so beta drops out and the quotient is b / k:
        // a kernel that sums to 1 keeps the mean.
        return conjugate(k) * b * (w / (power(k) * w + beta * g));
    };
    mapPixels(spectrum, invert, spectrum, blurred_, dataWeight_, gradientWeight_);
    if (!gaussian.empty()) {
        multiplySpectrumByReal(spectrum, gaussian, spectrum);
    }
    ifftToWindow(spectrum, fftSize_, {}, latent, inverseFftScale(fftSize_));
}

}  // namespace ZanthDeblur

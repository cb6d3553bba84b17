/*
 * Finds the kernel that best turns the predicted gradients into those of the blurred image, as a
 * penalised least squares problem solved by conjugate gradients. setUp fixes the sizes and the
 * blurred spectrum, and must come first. setPrediction then condenses the full-size spectra into a
 * small operator and a right-hand side, which solve uses to refine the kernel it is given. cleanUp
 * and recentre use no solver state and work on the kernel alone.
 */
#include "deblur/engine/estimate/kernelSolver.h"

#include <cassert>
#include <cmath>

#include "deblur/engine/estimate/latentSolver.h"
#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/convolution.h"
#include "deblur/engine/image/fft.h"
#include "deblur/engine/image/gaussian.h"
#include "deblur/engine/image/measures.h"
#include "deblur/engine/image/parallel.h"
#include "deblur/engine/image/stencils.h"

namespace ZanthDeblur {
namespace {

constexpr int kCgIterations = 20;
constexpr float kCgTolerance = 0.00001f;

constexpr float kVanishedPeak = 0.0000001f;
constexpr float kKeptShareOfPeak = 0.05f;
constexpr float kFallbackSigma = 0.5f;

// The two sides of the normal equations at one frequency.
struct normalTerms {
    float power = 0;
    complexFloat correlation{};

    // Minimising the sum of w |k p - b|^2 over k gives k times the sum of w |p|^2 equal to the sum
    // of w b conj(p). These are the two sums kept here.
    void add(float weight, complexFloat blurred, complexFloat predicted) {
        // The qualified name is needed because the member hides the function of the same name.
        power += weight * ZanthDeblur::power(predicted);
        correlation = correlation + blurred * conjugate(predicted) * weight;
    }
};

template <derivativeOrder kOrder>
normalTerms termsAt(complexFloat blurred, complexFloat dx, complexFloat dy, complexFloat px, complexFloat py) {
    constexpr float kWeight = kOrder == derivativeOrder::kFirst ? 1 : kFirstOrderWeight;
    const complexFloat bx = blurred * dx;
    const complexFloat by = blurred * dy;
    normalTerms terms;
    terms.add(kWeight, bx, px);
    terms.add(kWeight, by, py);
    if constexpr (kOrder == derivativeOrder::kSecond) {
        terms.add(kSecondOrderWeight, dx * bx, dx * px);
        terms.add(kSecondOrderWeight, dy * by, dy * py);
        // The two predicted gradients need not belong to one image, so their mixed derivatives can
        // differ; the mean of both is compared.
        terms.add(kSecondOrderWeight, dx * by, (dx * py + dy * px) * 0.5f);
    }
    return terms;
}

// Replaces the spectra of the two predicted gradients by the terms' power and correlation.
template <derivativeOrder kOrder>
void formNormalTerms(const complexMatrix& blurred, pixelSize fftSize, const complexMatrix& xThenPower,
                     const complexMatrix& yThenCorrelation) {
    const differenceSpectra differences(fftSize);
    forEachRow(blurred.size(), [&](int r) {
        const complexFloat dy = differences.y(r, 0);
        const complexFloat* b = blurred.row(r);
        complexFloat* x = xThenPower.row(r);
        complexFloat* y = yThenCorrelation.row(r);
        for (int c = 0; c < blurred.cols; ++c) {
            // Both predicted values are read here before the next two lines overwrite them in
            // place.
            const normalTerms terms = termsAt<kOrder>(b[c], differences.x.data[c], dy, x[c], y[c]);
            x[c] = {terms.power, 0};
            y[c] = terms.correlation;
        }
    });
}

// Two pixels of a kernel w wide lie between -(w - 1) and w - 1 apart, which makes 2w - 1
// distances: 29 for a width of 15.
pixelSize lagSize(pixelSize kernel) {
    return {2 * kernel.width - 1, 2 * kernel.height - 1};
}

}  // namespace

void kernelSolver::setUp(const complexMatrix& blurred, pixelSize fftSize, pixelSize kernelSize, derivativeOrder order) {
    blurred_ = blurred;
    fftSize_ = fftSize;
    order_ = order;
    // Its size also serves as the record of the kernel size, from which buildOperator derives the
    // lags.
    rightHandSide_ = matrix(kernelSize);
    const pixelSize lags = lagSize(kernelSize);
    // Else the cut lags wrap around, and the window of them runs past the transform.
    assert(fftSize.width >= lags.width && fftSize.height >= lags.height);
    // The solver's products run on this small grid instead of the image's. Every lag between two
    // kernel pixels has its own place on it, so wrapping does not disturb the values inside the
    // kernel window.
    operatorSize_ = goodFftSizes(lags.width, lags.height);
}

void kernelSolver::setPrediction(const matrix& gradX, const matrix& gradY, const matrix& gaussian) {
    const complexMatrix first(blurred_.size());
    const complexMatrix second(blurred_.size());
    fftOfWindow(gradX, {}, fftSize_, first);
    fftOfWindow(gradY, {}, fftSize_, second);
    if (order_ == derivativeOrder::kFirst) {
        formNormalTerms<derivativeOrder::kFirst>(blurred_, fftSize_, first, second);
    } else {
        formNormalTerms<derivativeOrder::kSecond>(blurred_, fftSize_, first, second);
    }
    // By now the first buffer holds the power and the second the correlation, no longer the
    // gradients' spectra.
    buildOperator(first);
    buildRightHandSide(second, gaussian);
}

// The inverse transform of a power spectrum is the autocorrelation. Only the lags that a kernel
// can span are cut out and transformed again at the small size. An autocorrelation is symmetric,
// so its spectrum is real and one float per frequency is enough.
void kernelSolver::buildOperator(const complexMatrix& predictedPower) {
    const matrix autocorrelation(lagSize(rightHandSide_.size()));
    kernelFromSpectrum(predictedPower, autocorrelation, fftSize_);
    operatorWeight_ = symmetricKernelSpectrum(autocorrelation, operatorSize_);
}

void kernelSolver::buildRightHandSide(const complexMatrix& correlation, const matrix& gaussian) {
    // The smoothing reaches only the right-hand side; the operator is built from the unsmoothed
    // prediction.
    if (!gaussian.empty()) {
        multiplySpectrumByReal(correlation, gaussian, correlation);
    }
    kernelFromSpectrum(correlation, rightHandSide_, fftSize_);
}

// Computes y as the autocorrelation applied to x, plus the weighted value penalty and the
// smoothness penalty. x and y must not share pixels, because x is read again after y has been
// written.
void kernelSolver::applyOperator(const matrix& x, const matrix& y, const kernelPenalties& penalties) const {
    const complexMatrix spectrum = kernelSpectrum(x, operatorSize_);
    multiplySpectrumByReal(spectrum, operatorWeight_, spectrum);
    kernelFromSpectrum(spectrum, y, operatorSize_);

    const matrix term = x.clone();
    if (!penalties.weights.empty()) {
        multiplyMatricesScaled(term, penalties.weights, term, 1);
    }
    linearCombination(y, 1, term, penalties.value, y);
    applyLaplacian(x, term, laplacianBorder::kZero);
    linearCombination(y, 1, term, penalties.smoothness, y);
}

// Starts from the values already in the kernel, so they must be set beforehand, and a good start
// saves iterations. The penalties stay fixed throughout, as conjugate gradients need one
// unchanging operator.
void kernelSolver::solve(const matrix& kernel, const kernelPenalties& penalties) const {
    const matrix product(kernel.size());
    const matrix residual(kernel.size());
    applyOperator(kernel, product, penalties);
    subtractMatrices(rightHandSide_, product, residual);
    const matrix direction = residual.clone();
    float energy = dotProduct(residual, residual);

    // A residual of exactly 0 means the start already solves the system; going on would divide 0
    // by 0.
    for (int iteration = 0; iteration < kCgIterations && energy != 0; ++iteration) {
        applyOperator(direction, product, penalties);
        const float step = energy / dotProduct(direction, product);
        linearCombination(kernel, 1, direction, step, kernel);
        linearCombination(residual, 1, product, -step, residual);
        const float remaining = dotProduct(residual, residual);
        if (std::sqrt(remaining) < kCgTolerance) {
            break;
        }
        // The new direction needs the energy from before this step, so energy is updated only
        // afterwards.
        linearCombination(residual, 1, direction, remaining / energy, direction);
        energy = remaining;
    }
}

// Small values are removed before normalising, so the sum is 1 over what remains. With a peak of
// 0.2 the threshold is 0.01. A kernel whose peak has vanished has no usable sum to divide by and
// becomes a narrow Gaussian instead.
void kernelSolver::cleanUp(const matrix& kernel) {
    const float peak = maxValue(kernel);
    if (peak > kVanishedPeak) {
        thresholdKernel(kernel, kernel, kKeptShareOfPeak * peak);
        normalizeKernel(kernel, kernel);
    } else {
        gaussianKernel(kernel, kFallbackSigma);
    }
}

// The weighted sums are the centre of mass only if the kernel sums to 1, so cleanUp has to run
// first.
void kernelSolver::recentre(const matrix& kernel) {
    float x = 0;
    float y = 0;
    for (int r = 0; r < kernel.rows; ++r) {
        for (int c = 0; c < kernel.cols; ++c) {
            x += kernel(r, c) * static_cast<float>(c);
            y += kernel(r, c) * static_cast<float>(r);
        }
    }
    // The window replicates edges, so a frame of zeros makes it shift zeros in.
    const matrix framed = padMatrix(kernel, {.top = 1, .bottom = 1, .left = 1, .right = 1}, padMode::kConstant);
    // The added 1 accounts for the frame. Rounding to whole pixels keeps the bilinear sampling
    // from blurring the kernel. In a 7 wide kernel with its mass centred at column 4, that column
    // moves to the middle, column 3, and what was in column 0 is lost.
    extractWindowBilinear(framed, kernel, static_cast<float>(roundHalfUp(x) + 1),
                          static_cast<float>(roundHalfUp(y) + 1));
}

}  // namespace ZanthDeblur

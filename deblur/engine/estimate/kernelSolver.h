// The kernel of an estimation step: the k that best maps predicted sharp derivatives P onto the blurred ones B.
// Conjugate gradients solve the normal equations
//
//   (sum |P|^2) k + r1 w k + r2 Laplacian(k) = g sum conj(P) B
//
// on the kernel's own pixels. The smoothing g is on the right-hand side only.
#pragma once

#include "deblur/engine/estimate/estimationOptions.h"
#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

struct kernelPenalties {
    float value = 0;       // r1.
    float smoothness = 0;  // r2.
    matrix weights{};      // w, of the kernel's size; empty for all 1.
};

class kernelSolver {
public:
    // `blurred` is the half spectrum of the level image extended to `fftSize`, which must be at least twice the
    // kernel's size less one. It is shared, not copied.
    void setUp(const complexMatrix& blurred, pixelSize fftSize, pixelSize kernelSize, derivativeOrder order);

    // Builds the equations from gradients of the level image's size. `gaussian` is a real half spectrum, or empty
    // for no smoothing.
    void setPrediction(const matrix& gradX, const matrix& gradY, const matrix& gaussian);

    // The kernel is the starting point and the result.
    void solve(const matrix& kernel, const kernelPenalties& penalties) const;

    // The left-hand side for x, into another image of the kernel's size. Its data term is
    //
    //   y = the kernel-sized window around the origin of IFFT(FFT(x) sum |P|^2), both at `fftSize`,
    //
    // that is y(p) = sum over q of a(p - q) x(q), with a = IFFT(sum |P|^2) the prediction's autocorrelation. Only
    // the lags within +-(side - 1) enter, so they are cut out once and the product is taken at the smallest good
    // size that holds them. That is the same sum because `fftSize` holds those lags too, 2 side - 1 each way.
    void applyOperator(const matrix& x, const matrix& y, const kernelPenalties& penalties) const;

    // Clears the values up to 5 % of the peak and normalises; a vanished kernel becomes a narrow Gaussian.
    static void cleanUp(const matrix& kernel);

    // Shifts by whole pixels to bring the centroid onto the centre. What is shifted out is lost, and the rest is not
    // normalised again.
    static void recentre(const matrix& kernel);

private:
    void buildOperator(const complexMatrix& predictedPower);
    void buildRightHandSide(const complexMatrix& correlation, const matrix& gaussian);

    complexMatrix blurred_;
    pixelSize fftSize_;
    derivativeOrder order_ = derivativeOrder::kFirst;
    matrix rightHandSide_;

    // The autocorrelation's lags within +-(side - 1), as a real spectrum at that smaller size.
    pixelSize operatorSize_;
    matrix operatorWeight_;
};

}  // namespace ZanthDeblur

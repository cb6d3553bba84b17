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
    // `blurred` is the half spectrum of the level image extended to `fftSize`, which is at least twice the kernel's
    // size less one. It is shared, not copied.
    void setUp(const complexMatrix& blurred, pixelSize fftSize, pixelSize kernelSize, derivativeOrder order);

    // Builds the equations from gradients of the level image's size. `gaussian` is a real half spectrum, or empty
    // for no smoothing.
    void setPrediction(const matrix& gradX, const matrix& gradY, const matrix& gaussian);

    // The kernel is the starting point and the result.
    void solve(const matrix& kernel, const kernelPenalties& penalties) const;

    // The left-hand side for x, into another image of the kernel's size.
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

    // Between two kernel pixels lie lags within +-(side - 1) only. So the operator keeps just those of the
    // prediction's autocorrelation, and works at a transform size that holds them instead of the image's.
    pixelSize operatorSize_;
    matrix operatorWeight_;
};

}  // namespace ZanthDeblur

// The latent image of an estimation step, by regularised least squares in the frequency domain:
//
//   X = conj(K) W B g / (|K|^2 W + beta G)
//
// B is the blurred image, G = |Dx|^2 + |Dy|^2, W weighs the derivatives that the data term compares, and g smooths.
#pragma once

#include "deblur/engine/estimate/estimationOptions.h"
#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// The data terms' weights of first and second derivatives, in both solvers.
inline constexpr float kFirstOrderWeight = 25;
inline constexpr float kSecondOrderWeight = 12.5f;

class latentSolver {
public:
    // `blurred` is the half spectrum of the level image extended to `fftSize`; it is shared, not copied.
    void setUp(const complexMatrix& blurred, pixelSize fftSize, derivativeOrder order);

    // Fills `latent`, of the level image's size. `gaussian` is a real half spectrum, or empty for no smoothing.
    void solve(const matrix& latent, const matrix& kernel, float beta, const matrix& gaussian) const;

private:
    pixelSize fftSize_;
    complexMatrix blurred_;
    matrix dataWeight_;
    matrix gradientWeight_;
};

}  // namespace ZanthDeblur

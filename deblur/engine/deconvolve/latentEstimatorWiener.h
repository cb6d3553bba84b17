// The fast deconvolver: X = (1 + e) conj(K) Y / (|K|^2 + e), where e grows with the Smoothing setting.
// The factor 1 + e lets flat areas keep their level.
#pragma once

#include "deblur/engine/deconvolve/latentEstimator.h"

namespace ZanthDeblur {

void wienerSolve(const paddedPlane& plane, const complexMatrix& kernelSpectrum, float smoothing, const matrix& out);

class latentEstimatorWiener : public latentEstimator {
private:
    void solvePlane(const paddedPlane& plane, const complexMatrix& kernelSpectrum, const kernelRecord& record,
                    const matrix& out) const override;
};

}  // namespace ZanthDeblur

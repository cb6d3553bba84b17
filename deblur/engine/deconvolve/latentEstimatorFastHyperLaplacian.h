// The deconvolver with a sparse-gradient prior. By half-quadratic splitting it minimises
//
//   (lambda/2) |k * x - y|^2 + (lambda c/2) |x - y|^2 + sum |w|^(2/3) + (beta/2) |grad x - w|^2
//
// alternately over w, through the shrinkage tables, and over x, by one division of spectra, while beta grows.
// Smoothing sets lambda; Artifact Suppression sets c and, above 0.8, mixes some of y into the result.
#pragma once

#include "deblur/engine/deconvolve/latentEstimator.h"

namespace ZanthDeblur {

class hyperLaplacianTableCache;

void fastHyperLaplacianSolve(const paddedPlane& plane, const complexMatrix& kernelSpectrum, const kernelRecord& record,
                             hyperLaplacianTableCache& cache, const matrix& out);

class latentEstimatorFastHyperLaplacian : public latentEstimator {
public:
    // The cache must outlive the estimator.
    explicit latentEstimatorFastHyperLaplacian(hyperLaplacianTableCache& cache) : cache_(&cache) {}

private:
    void solvePlane(const paddedPlane& plane, const complexMatrix& kernelSpectrum, const kernelRecord& record,
                    const matrix& out) const override;

    hyperLaplacianTableCache* cache_;
};

// A choice of its own in stored settings; it deconvolves exactly as its base.
class latentEstimatorFastHyperLaplacian_Old : public latentEstimatorFastHyperLaplacian {
public:
    using latentEstimatorFastHyperLaplacian::latentEstimatorFastHyperLaplacian;
};

}  // namespace ZanthDeblur

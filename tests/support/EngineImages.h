// Small engine images for tests, their comparison, and planar buffers to run a deconvolver on.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "deblur/engine/deconvolve/latentEstimator.h"
#include "tests/support/ShakenPhotographs.h"

namespace Testing {

ZanthDeblur::matrix MatrixOf(std::initializer_list<std::initializer_list<float>> rows);

// Uniform in 0 to 1, the same for the same seed. It is a view inside a larger array, so it tests strides too.
ZanthDeblur::matrix RandomImage(int rows, int cols, unsigned seed = 1);

// Fails for different sizes and for NaN.
testing::AssertionResult ImagesNear(const ZanthDeblur::matrix& actual, const ZanthDeblur::matrix& expected,
                                    float tolerance);

// Runs the estimator over the whole picture as one tile of the given depth, placed at `origin`.
Picture Deconvolved(const ZanthDeblur::latentEstimator& estimator, const Picture& picture, int bitDepth = 8,
                    ZanthDeblur::pixelPoint origin = {});

// Sets the engine's thread count while it lives.
class ScopedThreadCount {
public:
    explicit ScopedThreadCount(int count);
    ~ScopedThreadCount();
    ScopedThreadCount(const ScopedThreadCount&) = delete;
    ScopedThreadCount& operator=(const ScopedThreadCount&) = delete;

private:
    int previous_;
};

}  // namespace Testing

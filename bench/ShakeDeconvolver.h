// The deconvolution that the engine's and the playback's rows time: the filter's default method, set to the shake
// that the bench's pictures carry.
#pragma once

#include "deblur/engine/deconvolve/latentEstimatorFastHyperLaplacian.h"

namespace Bench {

// Its shrinkage tables are computed once, in memory, and shared by all of them.
class ShakeDeconvolver : public ZanthDeblur::latentEstimatorFastHyperLaplacian {
public:
    ShakeDeconvolver();
};

}  // namespace Bench

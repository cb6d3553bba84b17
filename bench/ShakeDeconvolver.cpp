/*
 * Gives every deconvolver the kernel of the first shake and one shared table cache, a function
 * static that is built when the first deconvolver asks for it.
 */
#include "bench/ShakeDeconvolver.h"

#include <array>

#include "deblur/engine/deconvolve/hyperLaplacianTableCache.h"
#include "tests/support/ShakenPhotographs.h"

namespace Bench {
namespace {

ZanthDeblur::hyperLaplacianTableCache& Tables() {
    static ZanthDeblur::hyperLaplacianTableCache tables("");
    return tables;
}

}  // namespace

ShakeDeconvolver::ShakeDeconvolver() : latentEstimatorFastHyperLaplacian(Tables()) {
    setKernels(std::array{ZanthDeblur::kernelRecord{Testing::ShakeKernel(Testing::kShakes[0])}}, 1);
}

}  // namespace Bench

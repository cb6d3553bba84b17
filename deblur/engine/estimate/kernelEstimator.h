// Blind estimation of one blur kernel, from coarse to fine. Each level alternates three steps: solve for the latent
// image, predict its sharp edges, solve for the kernel that turns those into the blurred ones.
#pragma once

#include <vector>

#include "deblur/engine/estimate/estimationOptions.h"
#include "deblur/engine/estimate/kernelEstimatorThread.h"
#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

struct estimationLevel;
class estimationPyramid;

enum class estimationResult {
    kDone = 0,
    kPatchTooSmall = 1,  // Also for a kernel side below 3.
    kTooFewEdges = 2,    // Never given: the edge prediction always keeps some threshold.
    kCancelled = 3,
};

// Made for one estimation, which runs on one thread; the base's two operations may be called meanwhile.
class kernelEstimator : public kernelEstimatorThread {
public:
    explicit kernelEstimator(const estimationOptions& options = {}) : options_(options) {}

    // Forwards to setMathThreadCount.
    static void setThreadCount(int count);

    void setBilateralParameters(int first, int second) { options_.smoothParameters = {first, second}; }
    const estimationOptions& options() const { return options_; }

    // `patch` is grey, 0 to 1. `exclusionMask` is empty, or of the patch's size with 1 for pixels to leave out.
    // `kernel` has the wanted odd size; its pixels are written only when the result is kDone, and even then it is
    // for isKernelPlausible to judge them. Only std::bad_alloc is thrown.
    void estimate(const matrix& patch, const byteMatrix& exclusionMask, const matrix& kernel);

    // Of the last estimate, once it has returned.
    estimationResult resultCode() const { return resultCode_; }

private:
    // The steps below give false or an empty kernel after a cancel.

    matrix estimateOverPyramid(const estimationPyramid& pyramid);

    // Refines every start kernel over the first levels and gives the one whose latent image is sharpest.
    matrix estimateFromCandidates(const estimationPyramid& pyramid, int levelCount);

    // Refines `kernel` in place. `bestRecord` is the previous level's result at the last level, else empty.
    // `score`, if given, receives the gradientEnergy of the last latent image.
    bool estimateLevel(const estimationLevel& level, const matrix& kernel, const matrix& bestRecord, double* score);

    void beginLevel(int level);

    estimationOptions options_;
    estimationResult resultCode_ = estimationResult::kDone;
};

// The settings' choice for pictures of text. It has no method of its own.
class kernelEstimatorText : public kernelEstimatorThread {
public:
    // Leaves the kernel as it is.
    void estimate(const matrix& /*patch*/, const byteMatrix& /*exclusionMask*/, const matrix& /*kernel*/, int /*count*/,
                  float /*value*/, float /*weight*/, bool /*flag*/) {}
};

// The twelve start kernels: at 3 x 3 and then at 5 x 5, a dot, four lines and a 3 x 3 block.
std::vector<matrix> buildInitialKernels();

}  // namespace ZanthDeblur

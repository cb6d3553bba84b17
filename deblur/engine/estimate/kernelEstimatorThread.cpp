/*
 * Turns the level and iteration counts into one progress value and guards them and the cancel flag
 * with a single mutex.
 */
#include "deblur/engine/estimate/kernelEstimatorThread.h"

#include <algorithm>
#include <cmath>

#include "deblur/engine/image/geometry.h"

namespace ZanthDeblur {
namespace {

constexpr int kStepsPerCandidateLevel = 5;
constexpr float kProgressExponent = 1.9f;

}  // namespace

float estimationProgress::fraction() const {
    constexpr int kExtraSteps = kStepsPerCandidateLevel - 1;
    const int total = levels + kExtraSteps * candidateLevels;
    if (total == 0) {
        return 0;
    }
    // A candidate level counts as five steps, any other as one. With 6 levels, 2 of them for
    // candidates, the total is 14; halfway through level 1, done is 1 + 4 + 2 = 7, which gives
    // 0.5^1.9, about 0.27.
    int done = level + kExtraSteps * std::min(level, candidateLevels);
    if (level < candidateLevels) {
        done += static_cast<int>(kStepsPerCandidateLevel * candidateFraction);
    }
    if (done == total) {
        return 1;
    }
    const float start = std::pow(ratio(done, total), kProgressExponent);
    const float end = std::pow(ratio(done + 1, total), kProgressExponent);
    return iterations > 0 ? start + (end - start) * ratio(iteration, iterations) : start;
}

float kernelEstimatorThread::getProgress() const {
    std::unique_lock guard(lock_);
    // Copied under the lock, so the powers are computed without holding up the estimating thread.
    const estimationProgress snapshot = progress_;
    guard.unlock();
    return snapshot.fraction();
}

void kernelEstimatorThread::cancel(bool requested) {
    const std::scoped_lock guard(lock_);
    cancelFlag_ = requested;
}

bool kernelEstimatorThread::isCancelRequested() const {
    const std::scoped_lock guard(lock_);
    return cancelFlag_;
}

}  // namespace ZanthDeblur

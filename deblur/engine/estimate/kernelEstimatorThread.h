// What an estimating thread shares with the user-interface thread: its progress and the request to stop.
#pragma once

#include <mutex>

namespace ZanthDeblur {

struct estimationProgress {
    int levels = 0;
    int level = 0;
    int iterations = 0;           // Per level.
    int iteration = 0;            // From 1; 0 at the start of a level.
    int candidateLevels = 0;      // The coarse levels that run once per start kernel.
    float candidateFraction = 0;  // The share of the start kernels done on such a level.

    // From 0 to 1, rising faster toward the end because finer levels take longer.
    float fraction() const;
};

// The owner must not delete an estimator while it estimates: cancel, wait for the task, then delete.
class kernelEstimatorThread {
public:
    virtual ~kernelEstimatorThread() = default;

    // From 0 to 1. Any thread.
    float getProgress() const;

    // Asks the estimate to stop at its next step; false withdraws a request not yet seen. Any thread.
    void cancel(bool requested = true);

protected:
    bool isCancelRequested() const;

    // Calls change(estimationProgress&) under the lock.
    template <typename Change>
    void updateProgress(const Change& change) {
        const std::scoped_lock guard(lock_);
        change(progress_);
    }

private:
    mutable std::mutex lock_;
    bool cancelFlag_ = false;
    estimationProgress progress_;
};

}  // namespace ZanthDeblur

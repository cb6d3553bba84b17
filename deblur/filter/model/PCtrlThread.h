// Counts the background tasks of one owner, so that it can poll for their end or wait for it.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace Project {

// An owner declares it after everything that its tasks use, so that it is destroyed first. The tasks aside, it belongs
// to the user-interface thread. When none is left, they hold nothing of the task scheduler.
class PCtrlThread {
public:
    PCtrlThread();
    // Waits for all tasks.
    ~PCtrlThread();
    PCtrlThread(const PCtrlThread&) = delete;
    PCtrlThread& operator=(const PCtrlThread&) = delete;

    // Queues the work for a worker of the task scheduler; the calling thread never runs it.
    void SpawnThreadTask(std::function<void()> work);

    // Once true, everything that the tasks wrote can be read.
    [[nodiscard]] bool IsIdle() const;
    void WaitForAll();

    // The first exception that left a task since the last call, or null.
    [[nodiscard]] std::exception_ptr TakeFailure();

private:
    class PThreadTask;
    struct TaskQueue;

    void Release(std::exception_ptr failure);

    std::shared_ptr<TaskQueue> queue_;
    mutable std::mutex lock_;
    std::condition_variable becameIdle_;
    int outstanding_ = 0;
    std::exception_ptr failure_;
};

// Has the event loop show the failure, where an alert interrupts neither drawing nor idle work. Any thread.
void PostFailureReport(std::exception_ptr failure) noexcept;

}  // namespace Project

#include "deblur/filter/model/PCtrlThread.h"

#include <oneapi/tbb/task_arena.h>

#include <utility>

#include "deblur/engine/image/headroom.h"
#include "deblur/filter/Framework.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/process/CProcessEvent.h"
#include "welkin/runtime/process/CReporter.h"

namespace Project {
namespace {

class FailureReportEvent final : public CProcessEvent {
public:
    explicit FailureReportEvent(std::exception_ptr failure) : CProcessEvent(0), failure_(std::move(failure)) {}

    void Run() override {
        CatchAndReport([this] { std::rethrow_exception(failure_); });
    }

private:
    std::exception_ptr failure_;
};

}  // namespace

// One for all controls, which lives as long as any of them uses it.
struct PCtrlThread::TaskQueue {
    static std::shared_ptr<TaskQueue> Share() {
        static std::weak_ptr<TaskQueue> current;
        std::shared_ptr<TaskQueue> queue = current.lock();
        if (!queue) {
            current = queue = std::make_shared<TaskQueue>();
        }
        return queue;
    }

    // Started here, where a failure also ends it: it would hang the next task.
    TaskQueue() {
        ZanthDeblur::requireHeadroom();
        arena.initialize();
    }

    tbb::task_arena arena;
};

class PCtrlThread::PThreadTask {
public:
    PThreadTask(PCtrlThread& control, std::function<void()> work) : control_(&control), work_(std::move(work)) {}

    void operator()() const {
        std::exception_ptr failure;
        try {
            // What the work captured is gone before the owner may be.
            std::exchange(work_, nullptr)();
        } catch (...) {
            failure = std::current_exception();
        }
        control_->Release(std::move(failure));
    }

private:
    PCtrlThread* control_;
    mutable std::function<void()> work_;
};

PCtrlThread::PCtrlThread() = default;

PCtrlThread::~PCtrlThread() {
    WaitForAll();
}

void PCtrlThread::SpawnThreadTask(std::function<void()> work) {
    if (!queue_) {
        queue_ = TaskQueue::Share();
    }
    // The lock keeps the task from counting itself out before it is counted in.
    const std::scoped_lock guard(lock_);
    queue_->arena.enqueue(PThreadTask(*this, std::move(work)));
    ++outstanding_;
}

bool PCtrlThread::IsIdle() const {
    const std::scoped_lock guard(lock_);
    return outstanding_ == 0;
}

void PCtrlThread::WaitForAll() {
    std::unique_lock guard(lock_);
    becameIdle_.wait(guard, [this] { return outstanding_ == 0; });
}

std::exception_ptr PCtrlThread::TakeFailure() {
    const std::scoped_lock guard(lock_);
    return std::exchange(failure_, nullptr);
}

void PCtrlThread::Release(std::exception_ptr failure) {
    // Notifies under the lock, since the waiter may destroy this object as soon as it wakes.
    const std::scoped_lock guard(lock_);
    if (!failure_) {
        failure_ = std::move(failure);
    }
    if (--outstanding_ == 0) {
        becameIdle_.notify_all();
    }
}

void PostFailureReport(std::exception_ptr failure) noexcept {
    try {
        GetProcess()->PostEvent(std::make_unique<FailureReportEvent>(std::move(failure)));
    } catch (...) {
        ::MessageBeep(MB_ICONERROR);  // Not even the memory to say more.
    }
}

}  // namespace Project

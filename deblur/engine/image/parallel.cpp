#include "deblur/engine/image/parallel.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <atomic>
#include <mutex>

#include "deblur/engine/image/headroom.h"

namespace ZanthDeblur {
namespace {

// Less work than this is not worth waking another thread for.
constexpr std::int64_t kPixelsPerTask = 1 << 16;

class engineThreads {
public:
    void setCount(int count) {
        const int usable = std::min(count, tbb::info::default_concurrency());
        const std::scoped_lock guard(lock_);
        if (count_.exchange(usable) != usable) {
            arena_.reset();
        }
    }

    int count() const { return count_; }

    // Shared, so that a running loop keeps its arena when the count changes.
    std::shared_ptr<tbb::task_arena> arena() {
        const std::scoped_lock guard(lock_);
        if (!arena_) {
            // Kept only once it has started: after a start that ran out of memory, an arena hangs its next user.
            auto fresh = std::make_shared<tbb::task_arena>(count_);
            requireHeadroom();
            fresh->initialize();
            arena_ = std::move(fresh);
        }
        return arena_;
    }

    void dropArena() {
        const std::scoped_lock guard(lock_);
        arena_.reset();
    }

private:
    std::mutex lock_;
    std::atomic<int> count_ = tbb::info::default_concurrency();
    std::shared_ptr<tbb::task_arena> arena_;
};

// Never destroyed: when a process ends, Windows kills the workers first, whatever locks they hold.
engineThreads& threads() {
    static auto* const instance = new engineThreads;
    return *instance;
}

}  // namespace

void setMathThreadCount(int count) {
    if (count > 0) {
        threads().setCount(count);
    }
}

int mathThreadCount() {
    return threads().count();
}

void endWorkerThreads() noexcept {
    try {
        threads().dropArena();
        tbb::task_scheduler_handle scheduler{tbb::attach{}};
        tbb::finalize(scheduler, std::nothrow);
    } catch (const std::bad_alloc&) {  // NOLINT(bugprone-empty-catch): they sleep on until the next call
    }
}

void parallelFor(int count, std::int64_t pixelsPerItem, const std::function<void(int, int)>& body) {
    if (count < 1) {
        return;
    }
    const std::int64_t grain = std::max<std::int64_t>(1, kPixelsPerTask / std::max<std::int64_t>(1, pixelsPerItem));
    if (count <= grain || threads().count() == 1) {
        body(0, count);
        return;
    }
    const auto loop = [&] {
        // Not bound to the caller's context, whose cancellation would silently skip ranges.
        tbb::task_group_context context(tbb::task_group_context::isolated);
        tbb::parallel_for(
            tbb::blocked_range<int>(0, count, static_cast<std::size_t>(grain)),
            [&body](const tbb::blocked_range<int>& range) { body(range.begin(), range.end()); }, context);
    };
    threads().arena()->execute([&loop] { tbb::this_task_arena::isolate(loop); });
}

}  // namespace ZanthDeblur

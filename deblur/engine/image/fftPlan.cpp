#include "deblur/engine/image/fftPlan.h"

#include <fftw3.h>

#include <list>
#include <mutex>
#include <new>

#include "deblur/engine/image/headroom.h"

namespace ZanthDeblur {
namespace {

constexpr std::size_t kMaxCachedPlans = 256;
constexpr int kEntriesPerAlignment = static_cast<int>(kPixelAlignment / sizeof(complexFloat));

using sharedPlan = std::shared_ptr<fftwf_plan_s>;

fftwf_complex* asFftw(complexFloat* values) {
    static_assert(sizeof(complexFloat) == sizeof(fftwf_complex));
    return reinterpret_cast<fftwf_complex*>(values);
}

complexMatrix alignedLines(int count, int length) {
    // An odd number of cache lines apart, so that equal positions of neighbouring lines do not evict each other.
    const int stride = makeOdd((length + kEntriesPerAlignment - 1) / kEntriesPerAlignment) * kEntriesPerAlignment;
    return complexMatrix(count, stride).subView(0, 0, count, length);
}

class planCache {
public:
    sharedPlan find(int length, fftDirection direction) {
        const std::scoped_lock guard(lock_);
        const auto found = std::ranges::find_if(
            entries_, [&](const entry& cached) { return cached.length == length && cached.direction == direction; });
        if (found != entries_.end()) {
            entries_.splice(entries_.begin(), entries_, found);
        } else {
            entries_.push_front({length, direction, makePlan(length, direction)});
            if (entries_.size() > kMaxCachedPlans) {
                entries_.pop_back();
            }
        }
        return entries_.front().plan;
    }

private:
    struct entry {
        int length;
        fftDirection direction;
        sharedPlan plan;
    };

    // Estimated, never measured: a measured plan, and with it the rounding, differs from run to run.
    sharedPlan makePlan(int length, fftDirection direction) {
        const complexMatrix lines = alignedLines(2, length);
        const int sign = direction == fftDirection::kForward ? FFTW_FORWARD : FFTW_BACKWARD;
        requireHeadroom();
        fftwf_plan plan = fftwf_plan_dft_1d(length, asFftw(lines.row(0)), asFftw(lines.row(1)), sign, FFTW_ESTIMATE);
        if (plan == nullptr) {
            throw std::bad_alloc();
        }
        return {plan, [this](fftwf_plan unused) {
                    const std::scoped_lock guard(lock_);
                    fftwf_destroy_plan(unused);
                }};
    }

    // Also guards FFTW's planner, which an eviction enters again.
    std::recursive_mutex lock_;
    std::list<entry> entries_;  // Most recently used first.
};

// Never destroyed: when a process ends, Windows kills the workers first, even one inside the cache, and a plan held
// by another static outlives it, while every plan's deleter takes the cache's lock.
planCache& cache() {
    static auto* const instance = new planCache;
    return *instance;
}

}  // namespace

fftPlan::fftPlan(int length, fftDirection direction) : length_(length), plan_(cache().find(length, direction)) {}

complexMatrix fftPlan::makeLines(int count) const {
    return alignedLines(count, length_);
}

void fftPlan::execute(complexFloat* input, complexFloat* output) const {
    fftwf_execute_dft(plan_.get(), asFftw(input), asFftw(output));
}

}  // namespace ZanthDeblur

/*
 * Deblurs one rectangle in the background while Render answers at once with the best picture it
 * has. Render starts one job at a time with its own copy of the source pixels; the thread fills in
 * the result, clears running_ and posts a message, and a later Render blends the result and keeps
 * it as the cache. running_ is the hand-over: while it is set, job_ and settings_ are not touched
 * from outside the thread. An outdated job is not stopped, but its result is dropped when it is
 * collected.
 */
#include "deblur/filter/model/DetailDeblur.h"

#include <bit>

#include "deblur/filter/model/DeconvolutionSettings.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/PCtrlThread.h"
#include "deblur/filter/run/FilterDialog.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PSource.h"
#include "deblur/filter/stages/SelectionBlend.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/pixels/tiles/CVirtualPixmap.h"
#include "welkin/runtime/base/Environment.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Project {
namespace {

constexpr TileSize kCacheTileSize = TileSizeCode(1);

}  // namespace

struct DetailDeblur::Job {
    Job(const CIntRect& resultRect, const CIntRect& sourceRect, int depth, int planeCount)
        : source(CMemoryPixmap::CMemoryPixmapFromRect(sourceRect, depth, planeCount)),
          result(CMemoryPixmap::CMemoryPixmapFromRect(resultRect, depth, planeCount)) {
        result.Clear();  // The loupe may reach beyond a small image.
    }

    CMemoryPixmap source;
    CMemoryPixmap result;
    bool failed = false;
};

DetailDeblur::DetailDeblur(const char* threadName) : threadName_(threadName) {}

DetailDeblur::~DetailDeblur() {
    // A thread object that is still joinable when destroyed would end the program.
    Join();
}

const CPixmap& DetailDeblur::Render(const Request& request) {
    if (cache_ && cache_->GetBounds() != request.rect) {
        cache_.reset();
    }
    if (cache_ && !stale_) {
        return *cache_;
    }

    PImageHub& hub = *GetFilter()->GetImageHub();
    // A negative inset enlarges: 100 to 200 with a margin of 16 becomes 84 to 216, before the part
    // outside the filter rectangle is cut off.
    const CIntRect sourceRect =
        request.rect.InsetBy(-request.margin, -request.margin).Intersection(hub.GetFilterRect());
    hub.EnsureSourceRect(CDoubleRect(sourceRect));
    const CPixmap& source = hub.GetSource()->GetPixmap();

    const FilterDialog* dialog = GetFilter()->GetDialog();
    // While a job runs, CollectJob and StartJob must not be reached, since both touch job_.
    const bool mayWork = !running_ && !(dialog && dialog->IsDialogClosing()) && request.rect.Intersects(sourceRect);
    if (mayWork && !CollectJob(request, source)) {
        StartJob(request, source, sourceRect);
    }
    return cache_ ? *cache_ : source;
}

void DetailDeblur::Adopt(const CPixmap& result) {
    const CIntRect bounds = result.GetBounds();
    // The pixmap wants the depth as a power of two: 8, 16 and 32 bits give 3, 4 and 5.
    const int log2Depth = std::countr_zero(static_cast<unsigned>(result.GetDepth()));
    auto cache = std::make_unique<CVirtualPixmap>(log2Depth, bounds.Width(), bounds.Height(), result.GetPlaneCount(),
                                                  kCacheTileSize);
    // The bounds must equal the request's rectangle, or Render would throw the cache away.
    cache->SetOrigin(bounds.TopLeft());
    CopyPixmapPlanes(*cache, result, bounds, bounds);
    cache_ = std::move(cache);
    stale_ = false;
}

void DetailDeblur::MarkStale() {
    stale_ = true;
    jobOutdated_ = true;
}

void DetailDeblur::Discard() {
    MarkStale();
    cache_.reset();
}

void DetailDeblur::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

// Answers whether the job that has ended settles the request.
bool DetailDeblur::CollectJob(const Request& request, const CPixmap& source) {
    if (!job_ || jobOutdated_ || job_->result.GetBounds() != request.rect) {
        job_.reset();
        return false;
    }
    if (job_->failed) {
        return true;  // It stays, so that every redraw does not try and fail again.
    }

    const std::unique_ptr<Job> job = std::move(job_);
    BlendResultBySelection(request.rect.Intersection(source.GetBounds()), source, job->result,
                           job->result.GetPlaneCount());
    Adopt(job->result);
    if (request.didAdopt) {
        request.didAdopt(job->result);
    }
    return true;
}

void DetailDeblur::StartJob(const Request& request, const CPixmap& source, const CIntRect& sourceRect) {
    Join();  // The last thread may still be posting its message.

    if (!settings_) {
        settings_ = std::make_unique<DeconvolutionSettings>();
    }
    request.fillSettings(*settings_);
    GetFilter()->GetKernelCollection()->UpdateLatentEstimator(*settings_);

    // If copying or starting the thread throws, running_ must not stay set, or no job would ever
    // start again.
    ScopeExit abandon([this] {
        job_.reset();
        running_ = false;
    });
    const int planeCount = GetFilter()->GetChannelCount() + 1;
    job_ = std::make_unique<Job>(request.rect, sourceRect, source.GetDepth(), planeCount);
    CopyPixmapPlanes(job_->source, source, sourceRect, sourceRect);
    jobOutdated_ = false;
    // Set before the thread starts; set afterwards, it could overwrite the false of a thread that
    // has already finished.
    running_ = true;
    thread_ = std::thread(&DetailDeblur::RunDetailDeblur, this, GetFilter()->GetDialog());
    abandon.Dismiss();
}

void DetailDeblur::RunDetailDeblur(FilterDialog* dialog) noexcept {
    SetDebuggerThreadName(threadName_);
    try {
        KernelCollection::DeblurTile(*settings_, job_->result, job_->source);
    } catch (...) {
        job_->failed = true;
        PostFailureReport(std::current_exception());
    }
    // The last step after the thread's use of job_ and settings_. It comes before the message, so
    // that the Render it leads to finds the job ended.
    running_ = false;

    try {
        if (dialog) {
            dialog->PostUpdatePreviewMessage();
        }
    } catch (...) {
        PostFailureReport(std::current_exception());
    }
}

}  // namespace Project

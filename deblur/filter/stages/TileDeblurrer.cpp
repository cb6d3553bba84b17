#include "deblur/filter/stages/TileDeblurrer.h"

#include <utility>

#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/SelectionBlend.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Project {

void TileDeblurrer::ComputeTileSync(const Request& request) {
    control_.WaitForAll();
    job_.reset();
    stale_ = false;

    Prepare(request);
    KernelCollection::DeblurTile(settings_, output_, input_);
    Deliver(request);
}

bool TileDeblurrer::ComputeTileAsync(const Request& request) {
    if (const std::unique_lock lock(mutex_, std::try_to_lock); lock && AdvanceJob(request)) {
        return true;
    }
    CopyPixmapPlanes(request.result, request.source, request.tile, request.tile);
    return false;
}

bool TileDeblurrer::AdvanceJob(const Request& request) {
    if (std::exchange(stale_, false) || (job_ && output_.GetBounds() != request.tile)) {
        job_.reset();
    }
    if (!job_) {
        Prepare(request);
        job_ = Job{};
        ScopeExit dropOnFailure([this] { job_.reset(); });
        control_.SpawnThreadTask([this] { RunJob(); });
        dropOnFailure.Dismiss();
        return false;
    }
    if (!job_->done) {
        return false;
    }
    const ScopeExit endJob([this] { job_.reset(); });
    if (job_->failure) {
        std::rethrow_exception(job_->failure);
    }
    Deliver(request);
    return true;
}

// The task of a job that was thrown away may get here late, and find no job or its successor.
void TileDeblurrer::RunJob() {
    const std::scoped_lock lock(mutex_);
    if (!job_ || job_->done) {
        return;
    }
    try {
        KernelCollection::DeblurTile(settings_, output_, input_);
    } catch (...) {
        job_->failure = std::current_exception();
    }
    job_->done = true;
}

void TileDeblurrer::Prepare(const Request& request) {
    input_.SetBounds(request.inputRect);
    output_.SetBounds(request.tile);
    CopyPixmapPlanes(input_, request.source, request.inputRect, request.inputRect);

    const KernelCollection& kernels = *GetFilter()->GetKernelCollection();
    kernels.FillDeconvolutionSettings(settings_, request.scale);
    if (request.rough) {
        settings_.method.type = DeconvolutionType::kWiener;
    }
    kernels.UpdateLatentEstimator(settings_);
}

void TileDeblurrer::Deliver(const Request& request) {
    BlendResultBySelection(request.tile, request.source, output_, output_.GetPlaneCount());
    CopyPixmapPlanes(request.result, output_, request.tile, request.tile);
}

}  // namespace Project

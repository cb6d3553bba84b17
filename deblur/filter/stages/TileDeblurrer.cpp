#include "deblur/filter/stages/TileDeblurrer.h"

#include <utility>

#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/SelectionBlend.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Project {

void TileDeblurrer::ComputeTileSync(const TileRequest& request) {
    control_.WaitForAll();
    job_.reset();
    stale_ = false;

    Prepare(request);
    KernelCollection::DeblurTile(settings_, output_, input_);
    Deliver(request);
}

bool TileDeblurrer::ComputeTileAsync(const TileRequest& request) {
    if (const std::unique_lock lock(mutex_, std::try_to_lock); lock && AdvanceJob(request)) {
        return true;
    }
    CopyPixmapPlanes(request.result, request.source, request.tile, request.tile);
    return false;
}

bool TileDeblurrer::AdvanceJob(const TileRequest& request) {
    if (std::exchange(stale_, false) || (job_ && output_.GetBounds() != request.tile)) {
        job_.reset();
    }
    if (!job_) {
        StartJob(request);
        return false;
    }
    if (!job_->done) {
        return false;
    }
    EndJob(request);
    return true;
}

void TileDeblurrer::StartJob(const TileRequest& request) {
    Prepare(request);
    job_ = Job{};
    ScopeExit dropOnFailure([this] { job_.reset(); });
    control_.SpawnThreadTask([this] { RunJob(); });
    dropOnFailure.Dismiss();
}

void TileDeblurrer::FinishJob(const TileRequest& request) {
    control_.WaitForAll();
    EndJob(request);
}

void TileDeblurrer::EndJob(const TileRequest& request) {
    if (const std::exception_ptr failure = std::exchange(job_, std::nullopt)->failure) {
        std::rethrow_exception(failure);
    }
    Deliver(request);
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

void TileDeblurrer::Prepare(const TileRequest& request) {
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

void TileDeblurrer::Deliver(const TileRequest& request) {
    BlendResultBySelection(request.tile, request.source, output_, output_.GetPlaneCount());
    CopyPixmapPlanes(request.result, output_, request.tile, request.tile);
}

}  // namespace Project

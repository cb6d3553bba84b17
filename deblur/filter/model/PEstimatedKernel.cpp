/*
 * Runs the kernel estimator over a region of the image, inline or as a background task, and turns
 * the outcome into a kernel image. StartEstimation builds an Estimation, which owns its inputs and
 * its output, and for a background run lends a pointer to it to a worker. CollectEstimation, meant
 * to be polled, installs the result once the task has ended and commits the pending undo step.
 * From the start of a background run until it is collected or cancelled, estimation_ is set, and
 * it is freed only when the worker is done with it.
 */
#include "deblur/filter/model/PEstimatedKernel.h"

#include <algorithm>

#include "deblur/engine/estimate/kernelEstimator.h"
#include "deblur/filter/model/ImageArea.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/model/SourceLuminance.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/run/TimingLog.h"

namespace Project {
namespace {

using ZanthDeblur::estimationOptions;
using ZanthDeblur::kernelEstimator;
using ZanthDeblur::kernelEstimatorText;
using ZanthDeblur::makeOdd;
using ZanthDeblur::pyramidSmoothing;

// A region must measure this many kernels in each direction.
constexpr int kKernelsPerRegion = 3;

// The noise kind and the measured noise count only with Gaussian smoothing. With any other kind
// the engine is given kLow and 0, whatever the settings say.
estimationOptions MakeEstimationOptions(const KernelSettings& settings) {
    const ParameterSet& parameters = *GetFilter()->GetParameterSet();
    const bool heedsNoise = parameters.pyramidSmoothing == pyramidSmoothing::kGaussian;
    estimationOptions options{
        .pyramidSmooth = parameters.pyramidSmoothing,
        .predictorDenoise = parameters.predictorDenoise,
        .pyramidLevel = parameters.pyramidLevel,
        .noiseKind = heedsNoise ? settings.sourceNoise : ZanthDeblur::sourceNoise::kLow,
        .measuredNoise = heedsNoise ? GetFilter()->GetKernelCollection()->GetNoiseEstimate() : 0.0f,
        .derivativesType = parameters.derivativesType,
        .minPatchRatio = kKernelsPerRegion,
        .randomKernelLevel = parameters.randomKernelLevel,
    };
    if (parameters.pyramidSmoothing == pyramidSmoothing::kBilateral) {
        options.smoothParameters = {static_cast<int>(parameters.smoothParameter1),
                                    static_cast<int>(parameters.smoothParameter2)};
    }
    return options;
}

}  // namespace

// One run of the engine. It owns all that it reads and writes, so that the kernel may change meanwhile.
class PEstimatedKernel::Estimation {
public:
    // Runs on the thread that starts the estimation, so the source is cropped and the parameter
    // set read before a worker begins. The result starts as zeros.
    Estimation(const CIntRect& region, const KernelSettings& settings)
        : settings_(settings),
          patch_(CropSourceLuminance(region, settings.saturationThreshold)),
          result_(makeOdd(settings.kernelSize), makeOdd(settings.kernelSize), 0.0f),
          standard_(MakeEstimationOptions(settings)) {}

    // Any thread.
    void RunEstimator() {
        constexpr int kTextIterations = 30;
        constexpr float kTextWeight = 0.1f;
        if (IsForText()) {
            text_.estimate(patch_.luminance, patch_.saturated, result_, kTextIterations, settings_.estimationParameter3,
                           kTextWeight, settings_.estimationOption);
        } else {
            standard_.estimate(patch_.luminance, patch_.saturated, result_);
        }
    }

    // Picks by the same constant flag as RunEstimator, so progress and cancellation reach the
    // engine that is really running.
    [[nodiscard]] ZanthDeblur::kernelEstimatorThread& GetEstimator() {
        if (IsForText()) {
            return text_;
        }
        return standard_;
    }

    // All zero, and so not plausible, when the engine gave up.
    [[nodiscard]] const ZanthDeblur::matrix& GetResult() const { return result_; }

private:
    [[nodiscard]] bool IsForText() const { return settings_.estimatorFlags & KernelSettings::kTextEstimatorFlag; }

    const KernelSettings settings_;
    const LuminancePatch patch_;
    // The estimator writes its values into this matrix; const covers the handle, not the pixels.
    const ZanthDeblur::matrix result_;
    kernelEstimator standard_;
    kernelEstimatorText text_;
};

PEstimatedKernel::PEstimatedKernel(const CIntRect& region, const KernelSettings& settings)
    : PKernel(region, settings) {}

PEstimatedKernel::PEstimatedKernel(const LegacyKernelRecord& record) : PKernel(record) {}

// Copies the base part alone. The running estimation, the logger and the task counter stay with
// the other kernel, so the copy is idle.
PEstimatedKernel::PEstimatedKernel(const PEstimatedKernel& other) : PKernel(other) {}

// Destroying control_ would wait for the task anyway, but without the cancel it would wait for the
// whole estimation.
PEstimatedKernel::~PEstimatedKernel() {
    PEstimatedKernel::CancelEstimation();
}

std::unique_ptr<PKernel> PEstimatedKernel::Duplicate() const {
    return std::make_unique<PEstimatedKernel>(*this);
}

// Starts from the requested region, not the fitted one, so that a smaller size lets an earlier
// growth shrink back.
void PEstimatedKernel::FitRegionToKernelSize(int size) {
    CIntRect region = GetRequestedRegion();
    const int shortfall = makeOdd(size) * kKernelsPerRegion - std::min(region.Width(), region.Height());
    if (shortfall > 0) {
        // Rounds up, since growth is added on both sides. Size 25 needs 75 pixels; a region of 100
        // by 60 is 15 short, grows by 8 on each side and becomes 116 by 76. With 7 it would stay
        // one pixel short.
        const int growth = (shortfall + 1) / 2;
        // Near a border the grown region is moved inwards rather than cut; the intersection
        // matters only where it is larger than the image.
        region = ShiftIntoImage(region.InsetBy(-growth, -growth)).Intersection(GetImageRect());
    }
    SetFittedRegion(region);
}

void PEstimatedKernel::StartEstimation(EstimationMode mode) {
    StartTimeLogger();
    CancelEstimation();

    std::unique_ptr<Estimation> estimation = SetUpEstimator();
    if (mode == EstimationMode::kInline) {
        // An exception from the engine goes straight to the caller here, and CollectEstimation
        // will have nothing to collect.
        estimation->RunEstimator();
        InstallResult(*estimation);
        return;
    }
    // The task borrows the object. Moving the unique_ptr afterwards does not move what it points
    // to, and if spawning throws, the local pointer still frees it and the state stays idle.
    control_.SpawnThreadTask([running = estimation.get()] { running->RunEstimator(); });
    estimation_ = std::move(estimation);
    state_ = EstimationState::kEstimating;
}

float PEstimatedKernel::GetEstimationProgress() const {
    return estimation_ ? estimation_->GetEstimator().getProgress() : 1.0f;
}

// False means either that nothing was started or that the task still runs. The idle check must
// come before the result is read, since it makes the worker's writes visible.
bool PEstimatedKernel::CollectEstimation() {
    if (!estimation_ || !control_.IsIdle()) {
        return false;
    }
    if (std::exception_ptr failure = control_.TakeFailure()) {
        StopAndRevert();
        PostFailureReport(std::move(failure));
        return true;
    }

    DiscardDetail();
    InstallResult(*estimation_);
    estimation_.reset();

    // Also when the new kernel is useless, since the results still show the old one.
    KernelCollection& collection = *GetFilter()->GetKernelCollection();
    if (collection.IsActive(this)) {
        collection.JoinCollectionDetailThread();
        collection.InvalidateResults();
    }
    // The commit records the settings, but the region only for read-only kernels, so it is noted
    // here. Both are what StopAndRevert returns to.
    SetEstimatedRegion(GetRegion());
    CommitSettingsTask();
    if (logger_) {
        logger_->Stop();
    }
    return true;
}

// The order matters: ask the engine to stop, wait for the worker, and only then free what it uses.
// With nothing running it returns early, which also leaves a pending step alone.
void PEstimatedKernel::CancelEstimation() {
    if (!estimation_) {
        return;
    }
    estimation_->GetEstimator().cancel();
    control_.WaitForAll();
    static_cast<void>(control_.TakeFailure());  // Nobody wants that result any more.
    state_ = EstimationState::kIdle;
    estimation_.reset();
    DiscardSettingsTask();
}

void PEstimatedKernel::StopAndRevert() {
    CancelEstimation();
    // Before the first result there is nothing to go back to, so region and settings stay as they
    // are.
    if (HasKernelImage()) {
        SetRegion(GetEstimatedRegion());
        GetSettings() = GetEstimatedSettings();
    }
}

void PEstimatedKernel::StartTimeLogger() {
    if (GetFilter()->GetParameterSet()->outputLog) {
        const int index = GetFilter()->GetKernelCollection()->IndexOf(this);
        logger_ = std::make_unique<PTimeLogger>("KernelEstimater " + CUtf8String::FromInt(index));
        logger_->Start();
    }
}

std::unique_ptr<PEstimatedKernel::Estimation> PEstimatedKernel::SetUpEstimator() const {
    const CIntRect region(GetRegion());
    return std::make_unique<Estimation>(region.IsEmpty() ? GetImageRect() : region, GetSettings());
}

// Permission to use an implausible kernel was given for the previous image. It is withdrawn in
// both sets of settings, so that a revert does not bring it back.
void PEstimatedKernel::InstallResult(const Estimation& estimation) {
    SetKernelImage(estimation.GetResult());
    state_ = EstimationState::kIdle;
    GetSettings().acceptUnvalidated = false;
    GetEstimatedSettings().acceptUnvalidated = false;
}

}  // namespace Project

// The hub's work plan, and the idle slices that carry it out.
#include <algorithm>
#include <utility>

#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/FilterDialog.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/run/TimingLog.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PPreview.h"
#include "deblur/filter/stages/PResult.h"
#include "deblur/filter/stages/PSource.h"
#include "deblur/filter/stages/PreviewView.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/CReporter.h"

namespace Project {
namespace {

constexpr double kSliceSeconds = 0.25;
constexpr DWORD kJobPollMilliseconds = 1;

const ParameterSet& Parameters() {
    return *GetFilter()->GetParameterSet();
}

uint32_t Step(CPixProcess* stage) {
    return stage ? stage->Step() : 0;
}

bool HasWork(const CPixProcess* stage) {
    return stage && stage->GetRemainingCount() > 0;
}

void StartLogger(std::unique_ptr<PTimeLogger>& logger, const char* section) {
    if (!logger) {
        logger = std::make_unique<PTimeLogger>(section);
        logger->Start();
    }
}

void StopLogger(std::unique_ptr<PTimeLogger>& logger) {
    if (logger) {
        logger->Stop();
        logger.reset();
    }
}

// The message loop does not wait while an idler is active, and would take a core from the job that it is polling.
void YieldToBackgroundJob() {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kJobPollMilliseconds, QS_ALLINPUT);
}

}  // namespace

void PImageHub::Pause() {
    ++pauseCount_;
    Deactivate();
}

void PImageHub::Resume() {
    if (pauseCount_ > 1) {
        --pauseCount_;
        return;
    }
    const bool wasPaused = std::exchange(pauseCount_, 0) > 0;
    RebuildPlan();
    if (FilterDialog* dialog = GetFilter()->GetDialog(); dialog && wasPaused && !IsActive()) {
        dialog->PostPreviewDoneMessage();
    }
}

void PImageHub::RebuildIfRequested() {
    if (rebuildRequested_) {
        RebuildPlan();
    }
}

void PImageHub::RebuildPlan() {
    const ParameterSet& parameters = Parameters();
    work_ = {};
    shownWork_ = {};
    outsideWork_ = 0;
    rebuildRequested_ = false;
    roughNeeded_ = IsRoughPreviewNeeded();
    fastNeeded_ = IsFastPreviewNeeded();

    if (!displayRect_.IsEmpty()) {
        if (roughNeeded_) {
            Count(roughPreview_.get(), Shown::kYes);
            StartLoggers();
        }
        if (fastNeeded_) {
            Count(fastPreview_.get(), Shown::kYes);
        }
        if (parameters.accuratePreview) {
            Count(accuratePreview_.get(), ShownIfReady());
        }
    }
    const Shown sourcesShown = fastPreview_ ? Shown::kYes : Shown::kNo;
    Count(source_.get(), sourcesShown);
    Count(roughSource_.get(), sourcesShown);
    Count(displaySource_.get(), sourcesShown);
    if (parameters.preview) {
        Count(fullResult_.get(), ShownIfReady());
    }
    Count(searchSource_.get(), Shown::kNo);

    SetActive(!work_.IsComplete() && !IsPaused());
    UpdateStatus();
}

bool PImageHub::IsRoughPreviewNeeded() const {
    const ParameterSet& parameters = Parameters();
    if (!roughPreview_ || (parameters.preview && roughRestart_ == RoughPreview::kSkip)) {
        return false;
    }
    if (!parameters.preview || !parameters.accuratePreview) {
        return true;
    }
    return (parameters.artifactSuppression || roughPreview_->ReadsReducedInput()) && HasWork(fullResult_.get());
}

bool PImageHub::IsFastPreviewNeeded() const {
    const ParameterSet& parameters = Parameters();
    if (!fastPreview_ || !parameters.artifactSuppression) {
        return false;
    }
    if (!parameters.preview || !parameters.accuratePreview) {
        return true;
    }
    return fastPreview_->ReadsReducedInput() && HasWork(fullResult_.get());
}

bool PImageHub::IsPreviewReady() const {
    return !(Parameters().artifactSuppression ? fastNeeded_ : roughNeeded_);
}

void PImageHub::Count(const CPixProcess* stage, Shown shown) {
    if (stage) {
        const uint32_t total = stage->GetTotalCount();
        work_.total += total;
        shownWork_.total += shown == Shown::kYes ? total : 0;
        Tally({stage->GetDoneCount(), shown});
    }
}

void PImageHub::Tally(WorkUnit unit) {
    work_.done += unit.steps;
    shownWork_.done += unit.shown == Shown::kYes ? unit.steps : 0;
}

// Called when the plan has counted the rough preview.
void PImageHub::StartLoggers() {
    if (!Parameters().outputLog || !Parameters().preview) {
        return;
    }
    if (HasWork(roughPreview_.get())) {
        StartLogger(roughLogger_, "Rough Preview");
    }
    if (!work_.IsComplete()) {
        StartLogger(fastLogger_, "Fast Preview");
    }
}

bool PImageHub::Idle() {
    if (IsPaused()) {
        return false;
    }
    try {
        RebuildIfRequested();
        WorkForOneSlice();
    } catch (...) {
        // Off the list first: the alert runs a loop of its own, which would meet the same failure again.
        Deactivate();
        ReportCurrentException();
        return false;
    }
    if (!work_.IsComplete()) {
        return true;
    }
    SetStatus(PreviewStatus::kComplete);
    return false;
}

void PImageHub::WorkForOneSlice() {
    const double endTime = GetTickSeconds() + kSliceSeconds;
    while (!work_.IsComplete()) {
        const WorkUnit unit = DoWorkUnit();
        const uint32_t waiting = std::min(std::exchange(outsideWork_, 0), unit.steps);
        Tally({unit.steps - waiting, unit.shown});
        if (unit.steps == 0) {
            // Stages also raise each other's levels, so the plan can count more than there is to do.
            work_.done = work_.total;
            shownWork_.done = shownWork_.total;
        } else if (waiting > 0) {
            YieldToBackgroundJob();
            break;
        } else if (GetTickSeconds() >= endTime) {
            break;
        }
    }
    UpdateStatus();
}

PImageHub::WorkUnit PImageHub::DoWorkUnit() {
    if (const uint32_t steps = StepVisibleRoughPreview()) {
        return {steps};
    }
    if (const uint32_t steps = Step(searchSource_.get())) {
        return {steps, Shown::kNo};
    }
    if (const uint32_t steps = StepCoarsePreviews()) {
        return {steps};
    }
    if (const uint32_t steps = Step(source_.get())) {
        return {steps};
    }
    if (const uint32_t steps = Step(roughSource_.get())) {
        return {steps};
    }
    if (const uint32_t steps = StepAccuratePreview()) {
        return {steps, ShownIfReady()};
    }
    if (const uint32_t steps = Step(displaySource_.get())) {
        return {steps};
    }
    return {Parameters().preview ? Step(fullResult_.get()) : 0, ShownIfReady()};
}

uint32_t PImageHub::StepVisibleRoughPreview() {
    if (displayRect_.IsEmpty() || !roughNeeded_ || !roughPreview_ || !pane_) {
        return 0;
    }
    const uint32_t steps = pane_->StepVisibleTiles(*roughPreview_);
    if (steps != 0 && Parameters().preview && HasWork(roughResult_.get())) {
        SetStatus(PreviewStatus::kRough);
    }
    return steps;
}

uint32_t PImageHub::StepCoarsePreviews() {
    if (displayRect_.IsEmpty()) {
        return 0;
    }
    if (fastNeeded_ && fastPreview_) {
        StopLogger(roughLogger_);
        if (const uint32_t steps = pane_ ? pane_->StepVisibleTiles(*fastPreview_) : 0) {
            if (Parameters().preview && HasWork(previewResult_.get())) {
                SetStatus(PreviewStatus::kFast);
            }
            return steps;
        }
    }
    if (const uint32_t steps = roughNeeded_ ? Step(roughPreview_.get()) : 0) {
        return steps;
    }
    return fastNeeded_ ? Step(fastPreview_.get()) : 0;
}

uint32_t PImageHub::StepAccuratePreview() {
    if (displayRect_.IsEmpty() || !accuratePreview_ || !Parameters().accuratePreview) {
        return 0;
    }
    StopLogger(fastLogger_);
    if (pane_) {
        SetStatus(PreviewStatus::kAccurate);
        if (const uint32_t steps = pane_->StepVisibleTiles(*accuratePreview_)) {
            return steps;
        }
    }
    return accuratePreview_->Step();
}

uint32_t PImageHub::AfterFinishing(WorkUnit unit) {
    Tally(unit);
    if (work_.IsComplete()) {
        Deactivate();
    }
    UpdateStatus();
    return unit.steps;
}

void PImageHub::SetStatus(PreviewStatus status) {
    if (std::exchange(status_, status) != status && pane_) {
        pane_->OnPreviewStatusChanged();
    }
}

void PImageHub::UpdateStatus() {
    if (FilterDialog* dialog = GetFilter()->GetDialog(); dialog && !IsPaused()) {
        dialog->SetPreviewProgress(shownWork_.IsComplete() ? 1.0
                                                           : static_cast<double>(shownWork_.done) / shownWork_.total);
    }
}

void PImageHub::OnStop() {
    FilterDialog* dialog = GetFilter()->GetDialog();
    if (!dialog) {
        return;
    }
    // Not for a pause: the dialog would begin its analysis, and change the kernels, in the middle of the final render.
    if (!IsPaused()) {
        dialog->PostPreviewDoneMessage();
    }
    // The fast preview is left out of the plan from here on, and must not be drawn when it has gone out of date.
    if (Parameters().accuratePreview && fastPreview_ && fullResult_ && !HasWork(fullResult_.get())) {
        fastPreview_->ResetLevels();
        if (pane_) {
            pane_->OnPreviewStatusChanged();
        }
    }
}

}  // namespace Project

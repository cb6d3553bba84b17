/*
 * Carries out undoable changes on the filter's kernel collection and parameters, and tells the
 * dialog, if there is one. Settings tasks swap a saved state with the kernel's present one, so
 * undo and redo share one path. Add and remove tasks pass ownership of a kernel between the list
 * and the task. Kernel tasks find their kernel by index, so they must run in stack order, when the
 * list is as they left it.
 */
#include "deblur/filter/model/KernelTasks.h"

#include <utility>

#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/FilterDialog.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PResult.h"

namespace Project {
namespace {

KernelCollection& Collection() {
    return *GetFilter()->GetKernelCollection();
}

// Arguments is deduced both from the member function and from the values passed, so their types
// must match exactly. Without a dialog the model change stands and nothing is reported.
template <class... Arguments>
void TellDialog(void (FilterDialog::*news)(Arguments...), Arguments... arguments) {
    if (FilterDialog* dialog = GetFilter()->GetDialog()) {
        (dialog->*news)(arguments...);
    }
}

uint64_t NextSerialNumber() {
    // Counting starts at 1, which leaves 0 free for GetUndoPosition to mean that there is nothing
    // to undo.
    static uint64_t last = 0;
    return ++last;
}

// What the mask leaves out comes from the settings that new kernels start with.
KernelSettings Masked(const KernelSettings& settings, ChangeMask mask) {
    KernelSettings masked = GetFilter()->GetParameterSet()->defaultSettings;
    masked.CopyMasked(settings, mask);
    return masked;
}

KernelStroke StrokeOf(const PKernel& kernel) {
    const auto* manual = dynamic_cast<const PManualKernel*>(&kernel);
    return manual ? manual->GetStroke() : KernelStroke();
}

void SetFineResult(bool fine) {
    ParameterSet& parameters = *GetFilter()->GetParameterSet();
    if (parameters.artifactSuppression == fine) {
        return;
    }
    parameters.artifactSuppression = fine;
    GetFilter()->GetImageHub()->GetFullResult()->SetFineResult(fine);
    Collection().MarkAllDetailsStale();
    Collection().InvalidateResults();
    TellDialog(&FilterDialog::DidChangeFineResult);
}

}  // namespace

uint64_t PTaskStack::GetUndoPosition() const {
    // The cast gives null both for a null task and for one that is not a PTask; either way the
    // position is 0.
    const auto* task = dynamic_cast<const PTask*>(GetUndoTask());
    return task ? task->GetSerialNumber() : 0;
}

PTask::PTask(Created created) : CTask(created == Created::kDone), serialNumber_(NextSerialNumber()) {}

bool PFineResultTask::GetName(CUtf8String& name) const {
    name = enable_ ? "$$$/Deblur/Task/FineResult/Enable=Enable Artifact Suppression"
                   : "$$$/Deblur/Task/FineResult=Disable Artifact Suppression";
    return true;
}

void PFineResultTask::UndoIt() {
    // No earlier state is kept: undo sets the opposite value, which relies on the task having
    // really changed the switch.
    SetFineResult(!enable_);
}

void PFineResultTask::DoIt() {
    SetFineResult(enable_);
}

PKernelSettingsTask::PKernelSettingsTask(int index, ChangeMask mask, CObjID control, Estimate estimate)
    : PKernelTask(index, Created::kDone),
      mask_(mask),
      control_(control),
      estimate_(estimate),
      state_(TakeCommittedState(*Collection().GetKernel(index), mask)) {}

PKernelSettingsTask::State PKernelSettingsTask::TakeCommittedState(const PKernel& kernel, ChangeMask mask) {
    // Before its first estimation a kernel has no estimated region to go back to.
    const CFloatRect region = kernel.HasKernelImage() ? kernel.GetEstimatedRegion() : kernel.GetRegion();
    // The estimated settings are taken because the kernel's current ones already carry the change
    // that this task is to undo.
    return {Masked(kernel.GetEstimatedSettings(), mask), kernel.GetKernelImage(), region, StrokeOf(kernel)};
}

bool PKernelSettingsTask::GetName(CUtf8String& name) const {
    name = control_ == kManualKernelTool ? "$$$/Deblur/Task/Setting/Nudge=Nudge"
                                         : "$$$/Deblur/Task/Setting/KernelSetting=Blur Estimation Setting";
    return true;
}

void PKernelSettingsTask::Exchange() {
    PKernel& kernel = *Collection().GetKernel(GetKernelIndex());
    // Copied before ApplyTo overwrites the kernel, and stored after ApplyTo has read state_. If
    // smoothing went from 0.3 to 0.6, the task holds 0.3; undo puts that back and holds 0.6, which
    // redo then returns.
    State present{Masked(kernel.GetSettings(), mask_), kernel.GetKernelImage(), kernel.GetRegion(), StrokeOf(kernel)};
    ApplyTo(kernel);
    state_ = std::move(present);

    if (Collection().IsActive(&kernel)) {
        Collection().InvalidateResults();
    }
    TellDialog(&FilterDialog::DidExchangeKernelSettings, GetKernelIndex(), control_);
}

void PKernelSettingsTask::ApplyTo(PKernel& kernel) const {
    // A kept estimate keeps the settings that it was made with, or the two would disagree: the next estimation
    // would then take a size that the image does not have.
    const ChangeMask restored = estimate_ == Estimate::kKept ? mask_ & ~kChangesNeedingEstimation : mask_;
    kernel.GetSettings().CopyMasked(state_.settings, restored);
    kernel.GetEstimatedSettings().CopyMasked(state_.settings, restored);
    kernel.MarkDetailStale();
    if (estimate_ == Estimate::kKept) {
        return;
    }
    kernel.SetKernelImage(state_.image);
    // Both regions get the same value, so a later task that takes the committed state finds the
    // restored region in it.
    kernel.SetRegion(state_.region);
    kernel.SetEstimatedRegion(state_.region);
    if (auto* manual = dynamic_cast<PManualKernel*>(&kernel)) {
        manual->SetFromPoints(state_.stroke.start, state_.stroke.end);
    }
}

void PKernelListTask::TakeKernelOut() {
    // Asked before the kernel is detached, because afterwards the index refers to its successor or
    // to nothing.
    wasApplied_ = Collection().IsActiveAt(GetKernelIndex());
    held_ = Collection().DetachKernel(GetKernelIndex());
    TellDialog(&FilterDialog::DidRemoveKernel, GetKernelIndex());
}

void PKernelListTask::PutKernelBack() {
    Collection().InsertKernel(std::move(held_), GetKernelIndex());
    if (wasApplied_) {
        Collection().ActivateKernel(GetKernelIndex());
    }
    TellDialog(&FilterDialog::DidInsertKernel, GetKernelIndex());
}

// The index counts only with a source and an existing kernel at that place; otherwise the new one
// goes to the end. With three kernels, a source and index 1 give 1, while no source gives 3.
PAddKernelTask::PAddKernelTask(const PKernel* source, int index)
    : PKernelListTask(source && Collection().GetKernel(index) ? index : Collection().GetKernelCount()),
      source_(source) {}

bool PAddKernelTask::GetName(CUtf8String& name) const {
    name = "$$$/Deblur/Task/Kernel/AddKernel=Add Duve Vozer";
    return true;
}

void PAddKernelTask::DoIt() {
    // A held kernel means that this is a redo: the object that undo took out goes back, instead of
    // a fresh copy being made.
    if (HoldsKernel()) {
        PutKernelBack();
        return;
    }
    // The pointer is cleared on first use, since the source need not live beyond that.
    if (const PKernel* source = std::exchange(source_, nullptr)) {
        Collection().AddCopyOfKernel(*source, GetKernelIndex());
        Collection().ActivateKernel(GetKernelIndex());
    } else {
        Collection().AddSuggestedKernel();
    }
    TellDialog(&FilterDialog::DidInsertKernel, GetKernelIndex());
}

bool PDuplicateKernelTask::GetName(CUtf8String& name) const {
    name = "$$$/Deblur/Task/Kernel/DuplicateKernel=Duplicate Duve Vozer";
    return true;
}

bool PRemoveKernelTask::GetName(CUtf8String& name) const {
    name = "$$$/Deblur/Task/Kernel/RemoveKernel=Remove Duve Vozer";
    return true;
}

bool PMoveKernelTask::GetName(CUtf8String& name) const {
    name = "$$$/Deblur/Task/Kernel/MoveKernel=Move Duve Vozer";
    return true;
}

void PMoveKernelTask::Move() {
    const int from = GetKernelIndex();
    // Swapping the two positions makes the next call the reverse move. After a move from 1 to 3
    // the task has index 3 and destination 1, so undo moves 3 to 1.
    const int to = std::exchange(destination_, from);
    SetKernelIndex(to);
    Collection().MoveKernel(from, to);
    Collection().SetActiveIndex(to);
    TellDialog(&FilterDialog::DidMoveKernel, from, to);
}

}  // namespace Project

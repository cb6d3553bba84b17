// From the main dialog's controls to the model.
#include <algorithm>
#include <cmath>

#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/ModelAccess.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/main/PercentSetting.h"
#include "deblur/dialog/main/StrokeMeasures.h"
#include "deblur/dialog/main/ViewAccess.h"
#include "deblur/dialog/preview/PKernelIndicator.h"
#include "deblur/dialog/preview/PManualKernelTool.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "deblur/filter/model/PopupItems.h"
#include "welkin/controls/popups/CRadioPopup.h"
#include "welkin/controls/text/CEditNumber.h"
#include "welkin/views/core/CSliderControl.h"

namespace Project {
namespace {

using enum EChangeKind;

// The controls show one decimal; a smaller difference is their rounding, not the user's doing.
constexpr float kLeastChange = 0.1f;

// What a slider or number field reports.
struct NumberChange {
    CObjID control;
    CNumber value;
    EChangeKind kind;

    // True at the end of a gesture, that is for a committed entry or a finished drag. Steps, typed
    // text and tracking moves are not final.
    [[nodiscard]] bool IsFinal() const { return kind == kCommitted || kind == kTrackingEnded; }
    // Whether it is a step, or an entry other than `current`.
    [[nodiscard]] bool IsDiscreteChangeFrom(double current) const {
        // A step counts however small it is, while a commit has to differ by at least
        // kLeastChange. If the model holds 12.34 and the field commits its displayed 12.3, the
        // difference of 0.04 is ignored; a commit of 12.5 differs by 0.16 and counts.
        return kind == kStepped || (kind == kCommitted && std::abs(value - current) >= kLeastChange);
    }
};

// The cast gives null both without an active kernel and when the active one is not a `Kernel`, so
// callers cover both cases with one test.
template <class Kernel = PKernel>
Kernel* GetActiveKernel() {
    return dynamic_cast<Kernel*>(Collection().GetActiveKernel());
}

void InvalidatePreview(PDialog& dialog) {
    if (PPreviewPane* pane = dialog.GetPreviewPane()) {
        pane->Invalidate();
    }
}

// Null when there is no preview pane, so callers have to test the result.
PKernelIndicator* GetIndicator(PDialog& dialog) {
    PPreviewPane* pane = dialog.GetPreviewPane();
    return pane ? pane->GetKernelIndicator() : nullptr;
}

// Shows what a size would need, without estimating.
void TryKernelSize(PDialog& dialog, PEstimatedKernel& kernel, int size) {
    // Only the region follows the size here. SetKernelSize is left to the final change in
    // KernelSizeChanged.
    kernel.FitRegionToKernelSize(size);
    PKernelIndicator* indicator = GetIndicator(dialog);
    if (indicator && Parameters().AreRegionsShown()) {
        indicator->SetSize(size);
    }
    InvalidatePreview(dialog);
}

// Clamping comes before rounding, so 0.4 gives 1, and a value above the maximum gives the maximum.
// With an estimated kernel, intermediate changes only try the size and final ones set it; the
// beginning of a drag or of editing does neither.
void KernelSizeChanged(PDialog& dialog, const NumberChange& change) {
    // What is being typed has not been checked against the range yet.
    const int size =
        static_cast<int>(RoundHalfAwayFromZero(ClampValue(change.value, 1, KernelCollection::GetMaxKernelSize())));
    auto* kernel = GetActiveKernel<PEstimatedKernel>();
    // An active kernel that is not an estimated one also ends up here. The default is stored for
    // every kind of change, without waiting for a final one.
    if (!kernel) {
        Parameters().defaultSettings.kernelSize = size;
    } else if (change.kind == kStepped || change.kind == kTyped || change.kind == kTrackingMoved) {
        TryKernelSize(dialog, *kernel, size);
    } else if (change.IsFinal()) {
        dialog.CancelToolTracking();
        // The rounded sizes are compared, so a drag that starts at 25 and ends at 25.3 sets
        // nothing.
        if (size != kernel->GetSettings().kernelSize) {
            kernel->SetKernelSize(size, change.control);
        }
    }
}

void SourceNoiseChanged(PDialog& dialog, const CRadioPopup& popup) {
    const ZanthDeblur::sourceNoise noise = PopupIndexToNoiseLevel(static_cast<int>(popup.GetValue()));
    PKernel* kernel = GetActiveKernel();
    // Without a kernel the choice becomes the default. With one, choosing the level it already has
    // does nothing, so no estimation is started for it.
    if (!kernel) {
        Parameters().defaultSettings.sourceNoise = noise;
    } else if (noise != kernel->GetSettings().sourceNoise) {
        dialog.CancelToolTracking();
        kernel->GetSettings().sourceNoise = noise;
        if (PKernelThumbnail* list = dialog.GetKernelThumbnail()) {
            list->StartActiveEstimation();
        }
        kernel->ChangeSettings(kChangeSourceNoise, kDialogSourceNoiseLevelPopup);
    }
}

// Smoothing and suppression share this path, and `setting` decides which of them is written. Only
// a final change reaches the kernel. Without a kernel the change is dropped, whereas size and
// source noise then go to the default settings.
void PercentChanged(PDialog& dialog, const NumberChange& change, const PercentSetting& setting) {
    if (PKernel* kernel = GetActiveKernel(); kernel && change.IsFinal()) {
        dialog.CancelToolTracking();
        setting.SetPercent(*kernel, change.value, change.control);
    }
}

// Each of these three opens its undo step first, because the step remembers the stroke as it is then.
void ManualAngleSliderChanged(PDialog& dialog, const NumberChange& change) {
    PKernel* kernel = GetActiveKernel();
    if (!kernel) {
        return;
    }
    // Only the beginning of a drag opens an undo step. The moves after it go straight to the tool,
    // so the whole drag is undone at once.
    if (change.kind == kTrackingBegan) {
        kernel->ChangeSettings(kChangeRegion, change.control);
    }
    SetNumber<CEditNumber>(dialog, kDialogManualKernelAngleText, change.value);
    dialog.GetManualKernelTool()->SetDirection(static_cast<float>(change.value));
}

void ManualAngleTextChanged(PDialog& dialog, const NumberChange& change) {
    auto* kernel = GetActiveKernel<PManualKernel>();
    // The comparison is with the stroke's own angle, not with the number last shown. If the stroke
    // stands at 30.04 degrees and the field commits 30.0, no undo step is opened and the stroke
    // keeps its exact angle.
    if (kernel && change.IsDiscreteChangeFrom(StrokeMeasures(kernel->GetStroke()).GetDegrees())) {
        kernel->ChangeSettings(kChangeRegion, change.control);
        SetNumber<CSliderControl>(dialog, kDialogManualKernelAngleSlider, change.value);
        dialog.GetManualKernelTool()->SetDirection(static_cast<float>(change.value));
    }
}

void ManualLengthChanged(PDialog& dialog, const NumberChange& change) {
    auto* kernel = GetActiveKernel<PManualKernel>();
    // Unfinished text must not reach the stroke, and the beginning of editing brings no new
    // length.
    if (!kernel || change.kind == kTyped || change.kind == kEditingBegan) {
        return;
    }
    // Tracking moves skip this test and only set the length, so a drag from 20 to 35 leaves one
    // undo step. A commit that merely repeats the rounded length opens none.
    if (change.kind == kTrackingBegan || change.IsDiscreteChangeFrom(StrokeMeasures(kernel->GetStroke()).length)) {
        kernel->ChangeSettings(kChangeRegion, change.control);
    }
    dialog.GetManualKernelTool()->SetLength(static_cast<float>(change.value));
}

// Picks the handler by control. False means that the number belongs to no control known here, and
// HandleValue hands that answer on to its caller.
bool HandleNumber(PDialog& dialog, const NumberChange& change) {
    if (change.control == kDialogKernelSizeSlider) {
        KernelSizeChanged(dialog, change);
    } else if (change.control == kDialogResultDenoiseSlider) {
        PercentChanged(dialog, change, kSmoothingSetting);
    } else if (change.control == kDialogRingingSuppressionSlider) {
        PercentChanged(dialog, change, kSuppressionSetting);
    } else if (change.control == kDialogManualKernelLengthSlider) {
        ManualLengthChanged(dialog, change);
    } else if (change.control == kDialogManualKernelAngleSlider) {
        ManualAngleSliderChanged(dialog, change);
    } else if (change.control == kDialogManualKernelAngleText) {
        ManualAngleTextChanged(dialog, change);
    } else {
        return false;
    }
    return true;
}

void AdvancedPaneToggled(PDialog& dialog) {
    const bool open = IsButtonOn(dialog, kDialogDiscloseAdvancedPaneButton);
    dialog.CancelToolTracking();
    // ToggleRegionDisplay reads this flag and does nothing while it is false.
    Parameters().advancedOpen = open;
    dialog.GetPreviewManager()->Refresh();
    dialog.RefreshAndInvalidate();
}

}  // namespace

// The type of the message is tested before its ID: whatever carries a CNumber is settled in the
// first branch, and the controls below are told apart by ID alone.
bool PDialog::HandleValue(const CValueMessage& message) {
    const CObjID control = message.GetID();
    if (const auto* number = dynamic_cast<const CValMsg<CNumber>*>(&message)) {
        // A field commits when the closing window takes the keyboard from it; that is too late to change the model.
        return IsDialogClosing() || HandleNumber(*this, {control, number->GetValue(), message.GetChangeKind()});
    }
    if (control == kDialogPreviewCheck) {
        ApplyPreviewCheck();
    } else if (control == kDialogFineResultCheck) {
        GetFilter()->GetTaskStack()->Do(std::make_unique<PFineResultTask>(IsButtonOn(*this, control)));
    } else if (control == kDialogSelectionCheck) {
        ToggleRegionDisplay();
    } else if (control == kDialogSourceNoiseLevelPopup) {
        WithView<CRadioPopup>(*this, control, [&](const CRadioPopup& popup) { SourceNoiseChanged(*this, popup); });
    } else if (control == kDialogDiscloseAdvancedPaneButton) {
        AdvancedPaneToggled(*this);
    } else if (control == kDialogDeleteKernel) {
        DeleteActiveKernel();
    } else {
        return false;
    }
    return true;
}

void PDialog::ApplyPreviewCheck() {
    ParameterSet& parameters = Parameters();
    const bool checked = IsButtonOn(*this, kDialogPreviewCheck);
    CancelToolTracking();
    // If the dialog has no such check button, the parameter keeps its value. An unchanged state
    // does not resume the results either, but the refresh at the end takes place in every case.
    if (FindCheckButton(kDialogPreviewCheck) && checked != parameters.preview) {
        parameters.preview = checked;
        // Switching the preview on hides a visible indicator; switching it off does not bring the
        // indicator back.
        if (PKernelIndicator* indicator = GetIndicator(*this); checked && indicator && indicator->IsShown()) {
            indicator->SetShown(false);
        }
        Collection().ResumeResults();
    }
    RefreshAndInvalidate();
}

void PDialog::ToggleRegionDisplay() {
    ParameterSet& parameters = Parameters();
    // The flag is flipped rather than read from the check box, so each call made while the
    // advanced pane is open changes it.
    if (parameters.advancedOpen) {
        CancelToolTracking();
        parameters.showRegions = !parameters.showRegions;
        RefreshAndInvalidate();
    }
}

// Moves the slider and fits the region of an estimated kernel to the size, but does not call
// SetKernelSize, so this alone commits no new size.
void PDialog::SetKernelSizeSliderValue(int size) {
    SetNumber<CSliderControl>(*this, kDialogKernelSizeSlider, size);
    if (auto* kernel = GetActiveKernel<PEstimatedKernel>()) {
        kernel->FitRegionToKernelSize(size);
    }
    InvalidatePreview(*this);
}

}  // namespace Project

/*
 * Edits a single flag in a copy, accuratePreview_, which is taken from the parameters on
 * construction, follows the check box through HandleValue, and goes back to the parameters in
 * Apply.
 */
#include "deblur/dialog/main/PPreferencesDialog.h"

#include <utility>

#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/ModelAccess.h"
#include "deblur/dialog/main/ViewAccess.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PPreview.h"

namespace Project {

PPreferencesDialog::PPreferencesDialog(CExecutable* owner)
    : PSettingsDialog(owner, kPrefDialog, kPrefOkButton,
                      {.id = kPrefCancelButton,
                       .cancelLabel = "$$$/Project/Deblur/PrefDialog/CancelButton=Cancel",
                       .resetLabel = "$$$/Project/Deblur/PrefDialog/ResetButton=Reset"}),
      accuratePreview_(Parameters().accuratePreview) {}

bool PPreferencesDialog::HandleValue(const CValueMessage& message) {
    if (message.GetID() != kPrefEnablePreviewAccurateCheck) {
        return false;
    }
    accuratePreview_ = IsButtonOn(*this, kPrefEnablePreviewAccurateCheck);
    return true;
}

void PPreferencesDialog::UpdateControls() {
    SetButton(*this, kPrefEnablePreviewAccurateCheck, accuratePreview_);
    InvalidateVisible();
}

bool PPreferencesDialog::Apply() {
    // std::exchange stores the new flag and returns the old one, so one expression both writes and
    // detects a change. Applying an unchanged flag leaves the accurate preview as it is.
    if (std::exchange(Parameters().accuratePreview, accuratePreview_) != accuratePreview_) {
        GetFilter()->GetImageHub()->GetAccuratePreview()->Invalidate(Rebuild::kNow);
    }
    return true;
}

}  // namespace Project

/*
 * Runs a modal dialog whose Cancel button has two meanings, with a timer polling the Alt key to
 * tell which one holds. The derived class supplies the values through UpdateControls, ResetValues
 * and Apply.
 */
#include "deblur/dialog/main/PSettingsDialog.h"

#include "deblur/filter/files/Placement.h"
#include "welkin/runtime/process/CMessage.h"

namespace Project {

PSettingsDialog::PSettingsDialog(CExecutable* owner, CObjID id, CObjID okButton, const CancelButtonSetup& cancelButton)
    : CDialog(owner, kWin_CanClose | kWin_CanMove | kWin_CanTarget | kWin_CanBullseye, MakeDialogPlacement(), id),
      okButton_(okButton),
      cancelButton_(cancelButton.id),
      resetKey_(*this, cancelButton),
      timer_(ResetKeyWatcher::kPollInterval, this) {
    // timer_ is declared after resetKey_, so it is destroyed first and its callback cannot outlive
    // what it polls.
    timer_.SetCallback([this] { resetKey_.Poll(); });
}

void PSettingsDialog::FinishCreate() {
    CDialog::FinishCreate();
    // The controls are filled only after the base class has finished creating the dialog.
    UpdateControls();
    timer_.Start();
}

bool PSettingsDialog::HandleCommand(const CCommandMessage& message) {
    if (message.GetID() == okButton_) {
        SetCloseRequested(Apply());
    } else if (message.GetID() != cancelButton_) {
        return CDialog::HandleCommand(message);
    } else if (resetKey_.IsReset()) {
        // A reset changes the copy alone, so the controls must be refreshed from it; the dialog
        // stays open.
        ResetValues();
        UpdateControls();
    } else {
        SetCloseRequested(true);
    }
    return true;
}

}  // namespace Project

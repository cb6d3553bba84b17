// The base of the small modal dialogs. Each edits a copy of some of the run's parameters and writes it back on OK.
// While Alt is held, Cancel reads Reset and resets that copy.
#pragma once

#include "deblur/dialog/main/ResetKeyWatcher.h"
#include "welkin/runtime/process/CTimer.h"
#include "welkin/views/windows/CDialog.h"

namespace Project {

class PSettingsDialog : public CDialog {
public:
    // CMessenger
    bool HandleCommand(const CCommandMessage& message) override;

protected:
    PSettingsDialog(CExecutable* owner, CObjID id, CObjID okButton, const CancelButtonSetup& cancelButton);

    // Shows the copy.
    virtual void UpdateControls() = 0;
    virtual void ResetValues() = 0;
    // False keeps the dialog open.
    virtual bool Apply() = 0;

    // CView
    void FinishCreate() override;

private:
    CObjID okButton_;
    CObjID cancelButton_;
    ResetKeyWatcher resetKey_;
    CTimer timer_;
};

}  // namespace Project

// The preferences dialog, built from "PPreferencesDialog.ulx". Its one setting is whether the accurate preview is
// computed.
#pragma once

#include "deblur/dialog/main/PSettingsDialog.h"

namespace Project {

class PPreferencesDialog final : public PSettingsDialog {
public:
    explicit PPreferencesDialog(CExecutable* owner);
    PPreferencesDialog(CExecutable* owner, UlxGeneratorContext&) : PPreferencesDialog(owner) {}
    ~PPreferencesDialog() override { TearDown(); }

    // CMessenger
    bool HandleValue(const CValueMessage& message) override;

private:
    // PSettingsDialog
    void UpdateControls() override;
    void ResetValues() override { accuratePreview_ = true; }
    bool Apply() override;

    bool accuratePreview_;
};

}  // namespace Project

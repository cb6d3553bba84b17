// The dialog of the behavioral parameters, with which developers tune the engine. Built from "PParamDialog.ulx".
#pragma once

#include "deblur/dialog/main/PSettingsDialog.h"
#include "deblur/filter/model/ParameterSet.h"

namespace Project {

class PParamDialog final : public PSettingsDialog {
public:
    explicit PParamDialog(CExecutable* owner);
    PParamDialog(CExecutable* owner, UlxGeneratorContext&) : PParamDialog(owner) {}
    ~PParamDialog() override { TearDown(); }

    // CMessenger
    bool HandleValue(const CValueMessage& message) override;

private:
    // PSettingsDialog
    void UpdateControls() override;
    // The channels stay. Two of the values are not the parameter set's defaults.
    void ResetValues() override;
    // With a bad list of channels it alerts, and applies all the rest.
    bool Apply() override;

    // CView
    void FinishCreate() override;

    bool TakeItem(CObjID popup, int item);
    bool TakeNumber(CObjID field, double value);
    [[nodiscard]] CUtf8String GetChannelsText() const;

    ParameterSet edited_;
};

}  // namespace Project

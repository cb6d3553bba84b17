/*
 * Edits the engine's parameters in a working copy, edited_, and writes them to the model in Apply.
 * The constructor fills the copy from the current parameters, FinishCreate gives the popups their
 * items, and UpdateControls shows the copy in the controls. In the other direction HandleValue
 * sorts the messages by value type, and TakeItem and TakeNumber store the values in the copy. The
 * channels take a separate path, since they are entered as text that has to be parsed and may be
 * invalid.
 */
#include "deblur/dialog/main/PParamDialog.h"

#include <limits>

#include "deblur/dialog/main/Alerts.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/ModelAccess.h"
#include "deblur/dialog/main/ViewAccess.h"
#include "deblur/filter/model/PopupItems.h"
#include "welkin/controls/popups/CRadioPopup.h"
#include "welkin/controls/text/CEditNumber.h"
#include "welkin/runtime/base/Math.h"
#include "welkin/views/core/CSliderControl.h"

namespace Project {
namespace {

// All that the dialog edits, except the channels.
void CopyScalars(const ParameterSet& from, ParameterSet& to) {
    // The constructor, ResetValues and Apply all rely on this list. A scalar that gets a control
    // but is not added here would be edited in the copy and never reach the model.
    to.pyramidSmoothing = from.pyramidSmoothing;
    to.smoothParameter1 = from.smoothParameter1;
    to.smoothParameter2 = from.smoothParameter2;
    to.predictorDenoise = from.predictorDenoise;
    to.pyramidLevel = from.pyramidLevel;
    to.tileSize = from.tileSize;
    to.derivativesType = from.derivativesType;
    to.deconvolutionType = from.deconvolutionType;
    to.randomKernelLevel = from.randomKernelLevel;
}

void FillPopup(const CView& dialog, CObjID id, std::initializer_list<const char*> items) {
    WithView<CRadioPopup>(dialog, id, [&](CRadioPopup& popup) {
        // Old items go first, so that filling a popup again does not double its entries.
        popup.RemoveAllItems();
        for (const char* item : items) {
            popup.AppendItemText(item);
        }
    });
}

void SelectItem(const CView& dialog, CObjID id, int item) {
    WithView<CRadioPopup>(dialog, id, [&](CRadioPopup& popup) { popup.SelectItem(item); });
}

// Clamping keeps the value within what an int can hold, since the cast of a larger one would be
// undefined. So -3 gives 0 and 2.5 gives 3.
int ToLevel(double value) {
    return static_cast<int>(RoundHalfAwayFromZero(ClampValue(value, 0, std::numeric_limits<int>::max())));
}

}  // namespace

PParamDialog::PParamDialog(CExecutable* owner)
    : PSettingsDialog(owner, kParamDialog, kParamOkButton,
                      {.id = kParamCancelButton,
                       .cancelLabel = "$$$/private/Deblur/ParamDialog/CancelButton=Cancel",
                       .resetLabel = "$$$/private/Deblur/ParamDialog/ResetButton=Reset"}),
      edited_(Parameters().imageDefaults) {
    // edited_ is built from the image defaults, then takes over the current values of what the
    // dialog edits. Its other members stay as they were built.
    const ParameterSet& parameters = Parameters();
    CopyScalars(parameters, edited_);
    edited_.deconvolutionChannels = parameters.deconvolutionChannels;
}

void PParamDialog::FinishCreate() {
    // The order of the items must agree with the index conversions that UpdateControls and
    // TakeItem use. Moving an entry here alone would make the popup select a different value from
    // the one it shows.
    FillPopup(*this, kParamPyramidSmoothPopup, {"None", "Gaussian", "Bilateral"});
    FillPopup(*this, kParamPredictorDenoisePopup, {"Bilateral", "Guided"});
    FillPopup(*this, kParamDerivativesTypePopup, {"First order", "Second order"});
    FillPopup(*this, kParamDeconvTypePopup, {"Fast hyper laplacian old", "Fast hyper laplacian"});
    FillPopup(*this, kParamTileSize, {"64", "128", "256", "512", "1024"});
    PSettingsDialog::FinishCreate();
}

// Reads the working copy and not the model, so changes that have not been applied yet survive an
// update.
void PParamDialog::UpdateControls() {
    SelectItem(*this, kParamPyramidSmoothPopup, PyramidSmoothToPopupIndex(edited_.pyramidSmoothing));
    SelectItem(*this, kParamPredictorDenoisePopup, PredictorDenoiseToPopupIndex(edited_.predictorDenoise));
    SelectItem(*this, kParamDerivativesTypePopup, DerivativesTypeToPopupIndex(edited_.derivativesType));
    SelectItem(*this, kParamDeconvTypePopup, DeconvTypeToPopupIndex(edited_.deconvolutionType));
    SelectItem(*this, kParamTileSize, TileSizeToPopupIndex(edited_.tileSize));
    SetNumber<CEditNumber>(*this, kParamSmoothParameter1, edited_.smoothParameter1);
    SetNumber<CEditNumber>(*this, kParamSmoothParameter2, edited_.smoothParameter2);
    SetNumber<CEditNumber>(*this, kParamPyramidLevel, edited_.pyramidLevel);
    SetNumber<CEditNumber>(*this, kParamRandomKernelLevel, edited_.randomKernelLevel);
    WithView<CEditString>(*this, kParamDeconvChannelsEdit,
                          [&](CEditString& field) { field.SetText(edited_.FormatChannels()); });
}

bool PParamDialog::HandleValue(const CValueMessage& message) {
    // Popups report a uint32_t and number fields a CNumber, so the type leads to the right group
    // before the ID is looked at.
    if (const auto* item = dynamic_cast<const CValMsg<uint32_t>*>(&message)) {
        return TakeItem(message.GetID(), static_cast<int>(item->GetValue()));
    }
    if (const auto* number = dynamic_cast<const CValMsg<CNumber>*>(&message)) {
        return TakeNumber(message.GetID(), number->GetValue());
    }
    if (message.GetID() != kParamDeconvChannelsEdit) {
        return false;
    }
    // The outcome of parsing is not used here, because Apply parses the text again and alerts if
    // it is invalid.
    edited_.ParseChannels(GetChannelsText());
    return true;
}

bool PParamDialog::TakeItem(CObjID popup, int item) {
    if (popup == kParamPyramidSmoothPopup) {
        edited_.pyramidSmoothing = PopupIndexToPyramidSmooth(item);
    } else if (popup == kParamPredictorDenoisePopup) {
        edited_.predictorDenoise = PopupIndexToZeroOne<ZanthDeblur::denoiseKind>(item);
    } else if (popup == kParamDerivativesTypePopup) {
        edited_.derivativesType = PopupIndexToZeroOne<ZanthDeblur::derivativeOrder>(item);
    } else if (popup == kParamDeconvTypePopup) {
        edited_.deconvolutionType = PopupIndexToDeconvType(item);
    } else if (popup == kParamTileSize) {
        edited_.tileSize = PopupIndexToTileSize(item);
    } else {
        return false;
    }
    return true;
}

// The smoothing parameters are only narrowed to float, while the two levels go through ToLevel and
// become whole numbers from 0 up.
bool PParamDialog::TakeNumber(CObjID field, double value) {
    if (field == kParamSmoothParameter1) {
        edited_.smoothParameter1 = static_cast<float>(value);
    } else if (field == kParamSmoothParameter2) {
        edited_.smoothParameter2 = static_cast<float>(value);
    } else if (field == kParamPyramidLevel) {
        edited_.pyramidLevel = ToLevel(value);
    } else if (field == kParamRandomKernelLevel) {
        edited_.randomKernelLevel = ToLevel(value);
    } else {
        return false;
    }
    return true;
}

CUtf8String PParamDialog::GetChannelsText() const {
    const auto* field = dynamic_cast<CEditString*>(FindChildViewByID(kParamDeconvChannelsEdit));
    // The text comes from the field as it stands now. Without the field, the channels of the
    // working copy are used.
    return field ? field->GetText() : edited_.FormatChannels();
}

void PParamDialog::ResetValues() {
    // A temporary set built from the image defaults supplies the scalars. The two assignments
    // below have to follow this copy, which would otherwise overwrite them.
    CopyScalars(ParameterSet(edited_.imageDefaults), edited_);
    edited_.pyramidSmoothing = ZanthDeblur::pyramidSmoothing::kNone;
    edited_.smoothParameter1 = 2.0f;
}

bool PParamDialog::Apply() {
    ParameterSet& parameters = Parameters();
    CopyScalars(edited_, parameters);
    // Parses the field's text straight into the model, and the result tells whether the list was
    // valid.
    const bool channelsValid = parameters.ParseChannels(GetChannelsText());

    KernelCollection& kernels = Collection();
    // The scalars are in the model by now even if the channels are bad, so the details and results
    // are outdated in both cases and this must not depend on channelsValid.
    kernels.MarkAllDetailsStale();
    kernels.InvalidateResults();

    if (!channelsValid) {
        ShowMessage(*this, "$$$/private/Deblur/Warning/InvalidDeconvChannels=Invalid channels for deconvolution.");
        WithView(*this, kParamDeconvChannelsEdit, [](CView& field) { field.BecomeTarget(); });
    }
    return channelsValid;
}

}  // namespace Project

// From the model to the main dialog's controls, and the frames of the panes that depend on it.
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/KernelSizeSliderMapping.h"
#include "deblur/dialog/main/ModelAccess.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/main/PDisclosableFramePane.h"
#include "deblur/dialog/main/PercentSetting.h"
#include "deblur/dialog/main/PopupMenus.h"
#include "deblur/dialog/main/StrokeMeasures.h"
#include "deblur/dialog/main/ViewAccess.h"
#include "deblur/dialog/preview/PKernelIndicator.h"
#include "deblur/dialog/preview/PManualKernelTool.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "deblur/filter/model/PopupItems.h"
#include "welkin/controls/buttons/CIconButton.h"
#include "welkin/controls/groups/CSwitchPane.h"
#include "welkin/controls/popups/CMenuPopup.h"
#include "welkin/controls/popups/CRadioPopup.h"
#include "welkin/controls/sliders/CEditSlider.h"
#include "welkin/controls/zoom/CZoomPanel.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Project {
namespace {

// Both the lower end of the slider and its value until a kernel's settings are shown.
constexpr int kSmallestKernelSize = 10;
// Up to this maximum the Bounds slider is linear.
constexpr int kLargestLinearRange = 100;

// The heights and gaps of the panes on the right, in view units.
constexpr double kDeconvolutionPaneHeight = 126.0;
// 46 units less than the full height, the room that the hidden suppression pane gives back.
constexpr double kDeconvolutionPaneHeightWithoutSuppression = 80.0;
// Used twice in UpdatePaneLayout: below the deconvolution pane and below the advanced pane, each
// time to get the height of the pane around it.
constexpr double kPaneBottomMargin = 4.0;
constexpr double kGapAboveAdvancedPane = 12.0;
constexpr double kGapBelowOpenAdvancedPane = 10.0;
constexpr double kGapBelowClosedAdvancedPane = 4.0;

// Without a kernel the defaults are shown. The result refers into the kernel or the parameters, so
// it mustn't be kept beyond the kernel's life.
const KernelSettings& GetShownSettings(const PKernel* kernel) {
    return kernel ? kernel->GetSettings() : Parameters().defaultSettings;
}

void SetUpKernelSizeSlider(CEditSlider& slider) {
    const int largest = KernelCollection::GetMaxKernelSize();
    slider.SetValueAndRange(kSmallestKernelSize, kSmallestKernelSize, largest);
    // With a maximum of 100 or less the slider stays linear; from 101 on, the mapping takes over.
    if (largest > kLargestLinearRange) {
        slider.SetSliderValueMapper(KernelSizeSliderMapping);
    }
    // Disabled until ShowEstimationControls finds that the size may be edited.
    slider.Disable();
}

void SetUpSourceNoisePopup(CRadioPopup& popup) {
    // Emptied first, so that the four levels start at index 0. Their order has to agree with
    // NoiseLevelToPopupIndex, which picks items by position.
    popup.RemoveAllItems();
    for (const char* level :
         {"$$$/Deblur/NoiseLevelEnumType/Auto=Auto", "$$$/Deblur/NoiseLevelEnumType/Low=Low",
          "$$$/Deblur/NoiseLevelEnumType/Medium=Medium", "$$$/Deblur/NoiseLevelEnumType/High=High"}) {
        popup.AppendItemText(level);
    }
    popup.SelectItem(NoiseLevelToPopupIndex(Parameters().defaultSettings.sourceNoise));
}

// The switcher holds the estimation controls and the manual sliders in one place; `id` names the
// one to show.
void ShowCase(PDialog& dialog, CObjID id) {
    WithView<CSwitchPane>(dialog, kDialogKernelEstimateSwitcher, [&](CSwitchPane& pane) { pane.SelectCase(id); });
}

// The 2-up view leaves the values of the kernel that was active before it.
void ShowEstimationControls(PDialog& dialog, const PKernel* kernel, bool twoUp) {
    ShowCase(dialog, kDialogKernelEstimator);
    if (!twoUp) {
        const KernelSettings& settings = GetShownSettings(kernel);
        SetNumber<CSliderControl>(dialog, kDialogKernelSizeSlider, settings.kernelSize);
        WithView<CRadioPopup>(dialog, kDialogSourceNoiseLevelPopup, [&](CRadioPopup& popup) {
            popup.SelectItem(NoiseLevelToPopupIndex(settings.sourceNoise));
        });
    }
    // Editable with no kernel, when the values are the defaults, or with an estimated one. A
    // kernel of another type shows its values in disabled controls.
    const bool enabled = !twoUp && (!kernel || kernel->GetKernelType() == KernelType::kEstimated);
    EnableView(dialog, kDialogKernelSizeSlider, enabled);
    EnableView(dialog, kDialogSourceNoiseLevelPopup, enabled);
}

void ShowDeconvolutionControls(PDialog& dialog, const PKernel* kernel) {
    const KernelSettings& settings = GetShownSettings(kernel);
    SetNumber<CSliderControl>(dialog, kDialogResultDenoiseSlider, kSmoothingSetting.GetPercent(settings));
    SetNumber<CSliderControl>(dialog, kDialogRingingSuppressionSlider, kSuppressionSetting.GetPercent(settings));
    // With no kernel the default percentages are visible but can't be changed. Suppression also
    // needs its switch to be on.
    EnableView(dialog, kDialogResultDenoiseSlider, kernel != nullptr);
    EnableView(dialog, kDialogRingingSuppressionSlider, kernel && Parameters().artifactSuppression);
}

void ShowSwitches(PDialog& dialog) {
    SetButton(dialog, kDialogPreviewCheck, Parameters().preview);
    SetButton(dialog, kDialogFineResultCheck, Parameters().artifactSuppression);
    SetButton(dialog, kDialogSelectionCheck, Parameters().showRegions);
}

// The indicator keeps its size while no kernel is active or the regions are hidden.
void ResizeIndicator(PDialog& dialog, const PKernel* kernel) {
    PPreviewPane* pane = dialog.GetPreviewPane();
    if (kernel && pane && Parameters().AreRegionsShown()) {
        pane->GetKernelIndicator()->SetSize(kernel->GetSettings().kernelSize);
    }
}

// Called on every full Refresh with the current state, so the same loop that disables these views
// also enables them again once the 2-up view has closed.
void LockForTwoUpView(PDialog& dialog, bool twoUp) {
    for (const CObjID id : {kDialogAdvancedPaneContent, kDialogToolbar, kDialogPreviewCheck,
                            kDialogDiscloseAdvancedPaneButton, kDialogPreviewPanel}) {
        EnableView(dialog, id, !twoUp);
    }
}

// The manual tool goes with the open advanced pane. If the pane closes while that tool is current,
// the region tool takes its place; other tools are left alone.
void LeaveUnavailableTool(PDialog& dialog) {
    PToolSet& tools = *dialog.GetToolSet();
    if (!Parameters().advancedOpen && tools.GetCurrentPTool().GetID() == kManualKernelTool) {
        tools.SelectToolById(kKernelRegionTool);
    }
}

void ShowDisclosure(CIconButton& button) {
    const bool open = Parameters().advancedOpen;
    button.SetOnOff(open);
    button.SetIcons(CStateIconSet::CStateIconSetNamed(open ? "DiscloseAdvancedPaneOn" : "DiscloseAdvancedPaneOff"),
                    /*redraw=*/false);
}

// One kernel with an image is enough for OK. An empty collection gives false.
bool HasAnyKernelImage() {
    return std::ranges::any_of(Collection().GetKernelsOrdered(), &PKernel::HasKernelImage);
}

// Both answer the new bottom, in the parent's coordinates.
double SetHeight(CView& view, double height) {
    // The top stays fixed and the bottom moves. Writing 126 to a pane whose top is 30 answers 156.
    CDoubleRect frame = view.GetFrame();
    frame.bottom = frame.top + height;
    view.SetFrame(frame);
    return frame.bottom;
}

// Keeps the height, so the frame must already have its final height when this runs.
double MoveTop(CView& view, double top) {
    const CDoubleRect frame = view.GetFrame();
    view.SetFrame(frame.MovedTo({frame.left, top}));
    return top + frame.Height();
}

}  // namespace

void PDialog::SetUpControls() {
    // The regions are shown whenever the dialog is set up, whatever was stored. This comes first
    // because ShowSwitches copies it to the check box.
    Parameters().showRegions = true;
    ShowSwitches(*this);
    WithView<CEditSlider>(*this, kDialogKernelSizeSlider, SetUpKernelSizeSlider);
    WithView<CRadioPopup>(*this, kDialogSourceNoiseLevelPopup, SetUpSourceNoisePopup);
    // Null shows the default values with both sliders disabled, as there is no kernel yet to apply
    // them to.
    ShowDeconvolutionControls(*this, nullptr);

    // Made before the flyout is given its pointer. The dialog keeps ownership, so the menu has to
    // live as long as the flyout uses it.
    kernelMenu_ = std::make_unique<PKernelMenu>();
    WithView<CMenuPopup>(*this, kDialogKernelManagerFlyout, [&](CMenuPopup& flyout) {
        flyout.SetMenu(kernelMenu_.get());
        // Below the button, whatever the layout asks.
        flyout.SetPopupPosition(0.0, 1.0, 0.0, 0.0);
    });
    // The zoom menu isn't made here, so it must exist before SetUpControls runs for the panel to
    // get it.
    WithView<CZoomPanel>(*this, kZoomProgressComboZoom, [&](CZoomPanel& panel) { panel.SetMenu(zoomMenu_.get()); });

    UpdatePaneLayout();
    UpdateButtons();
}

// Copies the model's state to the controls. It may be called at any time, as it takes everything
// from the model and the loupe mode and remembers nothing between calls.
void PDialog::Refresh(RefreshWhen when) {
    // Comes before the early return, because the zoom can change while there are no kernels.
    UpdateZoomControls(/*redrawNow=*/false);
    const KernelCollection& kernels = Collection();
    // With no kernels the work is skipped if the caller asked for that or the dialog isn't
    // visible. Otherwise it goes on with a null kernel, and the controls fall back to the
    // defaults.
    if (kernels.GetKernelCount() == 0 && (when == RefreshWhen::kKernelsExist || !IsVisible())) {
        return;
    }

    const PKernel* kernel = kernels.GetActiveKernel();
    const bool twoUp = IsTwoUpShown();
    EnableView(*this, kManualKernelTool, IsManualToolAvailable());
    ShowSwitches(*this);
    // The cast also gives null when no kernel is active, so that case gets the estimation
    // controls.
    if (const auto* manual = dynamic_cast<const PManualKernel*>(kernel)) {
        ShowManualKernel(manual->GetStroke().start, manual->GetStroke().end);
    } else {
        ShowEstimationControls(*this, kernel, twoUp);
    }
    ShowDeconvolutionControls(*this, kernel);
    ResizeIndicator(*this, kernel);
    LockForTwoUpView(*this, twoUp);
    LeaveUnavailableTool(*this);
    UpdatePaneLayout();
    UpdateButtons();
}

// The redraw is requested even when Refresh returned early.
void PDialog::RefreshAndInvalidate(RefreshWhen when) {
    Refresh(when);
    Invalidate();
}

// Called by Refresh and by SetUpControls. OK needs a kernel image and is off during the 2-up view.
void PDialog::UpdateButtons() {
    const bool twoUp = IsTwoUpShown();
    EnableView(*this, kDialogOKButton, !twoUp && HasAnyKernelImage());
    // During the 2-up view the disclosure and delete buttons keep the state they had; they are set
    // again by the first call after it closes.
    if (!twoUp) {
        WithView<CIconButton>(*this, kDialogDiscloseAdvancedPaneButton, ShowDisclosure);
        EnableView(*this, kDialogDeleteKernel, Collection().GetActiveKernel() != nullptr);
    }
}

void PDialog::UpdatePaneLayout() {
    auto* advanced = FindView<PDisclosableFramePane>(kDialogAdvancedPane);
    CView* deconvolution = FindView(kDialogResultDeconvPane);
    CView* settings = FindView(kDialogModePane);
    CView* estimation = FindView(kDialogKernelEstimationPane);
    CView* loupe = FindView(kDialogLoupePane);
    // The frames depend on one another, so if one view is missing none of them is moved.
    if (!advanced || !deconvolution || !settings || !estimation || !loupe) {
        return;
    }
    const bool open = Parameters().advancedOpen;
    const bool suppression = Parameters().artifactSuppression;
    // Set before the advanced pane is moved, since MoveTop works out the new bottom from the
    // height that the pane has by then.
    advanced->SetDisclosed(open);
    ShowView(*this, kDialogRingingSuppressionPane, suppression);

    // Works from the inside out, each bottom feeding the next step. With the deconvolution pane's
    // top at 30 and suppression on, its bottom is 156 and the settings pane becomes 160 high. If
    // that pane's top is 0, the advanced pane starts at 172. Without suppression the figures are
    // 110, 114 and 126. Changing the order would use outdated bottoms.
    double bottom =
        SetHeight(*deconvolution, suppression ? kDeconvolutionPaneHeight : kDeconvolutionPaneHeightWithoutSuppression);
    bottom = SetHeight(*settings, bottom + kPaneBottomMargin);
    bottom = MoveTop(*advanced, bottom + kGapAboveAdvancedPane);
    bottom = SetHeight(*estimation, bottom + kPaneBottomMargin);
    // The loupe pane is placed even while it is hidden, so it is in position when the loupe docks
    // again.
    loupe->SetVisible(previewManager_->GetLoupeMode() == LoupeMode::kDocked);
    MoveTop(*loupe, bottom + (open ? kGapBelowOpenAdvancedPane : kGapBelowClosedAdvancedPane));
}

void PDialog::ShowManualKernel(CFloatPoint start, CFloatPoint end) {
    const StrokeMeasures stroke({start, end});
    ShowCase(*this, kDialogManualKernelSliders);
    // The longest stroke depends on its angle, so the maximum is set afresh together with the
    // length. The minimum stays as the slider has it.
    WithView<CEditSlider>(*this, kDialogManualKernelLengthSlider, [&](CEditSlider& slider) {
        slider.SetValueAndRange(stroke.length, slider.GetMinimum(),
                                PManualKernelTool::GetMaxLengthForAngle(stroke.radians));
    });
    // The slider and the number field show the same angle, so both are written each time, in
    // degrees.
    SetNumber<CSliderControl>(*this, kDialogManualKernelAngleSlider, stroke.GetDegrees());
    SetNumber<CEditNumber>(*this, kDialogManualKernelAngleText, stroke.GetDegrees());
}

void PDialog::UpdateZoomControls(bool redrawNow) {
    auto* panel = FindView<CZoomPanel>(kZoomProgressComboZoom);
    const PPreviewPane* pane = GetPreviewPane();
    if (!panel || !pane) {
        return;
    }
    // Each button is disabled once the zoom reaches its limit on that side.
    EnableView(*panel, kZoomPanelIncButton, pane->GetZoom() < pane->GetZoomLimits().maximum);
    EnableView(*panel, kZoomPanelDecButton, pane->GetZoom() > pane->GetZoomLimits().minimum);
    panel->SetZoom(pane->GetZoom());
    // Draws the panel at once instead of waiting for the next redraw. Refresh passes false, as it
    // has more controls to change first.
    if (redrawNow && panel->IsVisible()) {
        panel->Update();
    }
}

}  // namespace Project

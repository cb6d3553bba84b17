// The IDs of the plug-in's menus, commands, tools, views and messages. Layout texts name the same IDs by their paths.
// The View menu's commands and kManualKernelTool are declared by the filter core, which needs them too.
#pragma once

#include "deblur/filter/Framework.h"
#include "deblur/filter/model/KernelTasks.h"
#include "deblur/filter/run/ViewCommands.h"
#include "welkin/runtime/base/CObjID.h"

namespace Project {

// Menus.
inline const CObjID kMenuContextual = MakeMenuId("Project/Menu/Contextual");
// Being inline, each constant is one object shared by the source files that include this header.
inline const CObjID kMenuKernel = MakeMenuId("Project/Menu/Kernel");
inline const CObjID kMenu3D = MakeMenuId("Project/Menu/3D");
inline const CObjID kMenuFilter = MakeMenuId("Project/Menu/Filter");
inline const CObjID kMenuImage = MakeMenuId("Project/Menu/Image");
inline const CObjID kMenuLayer = MakeMenuId("Project/Menu/Layer");
inline const CObjID kMenuSelect = MakeMenuId("Project/Menu/Select");
inline const CObjID kMenuType = MakeMenuId("Project/Menu/Type");
inline const CObjID kMenuZoom = MakeMenuId("Project/Menu/Zoom");

// Commands.
inline const CIdBlock kContextualMenuItems{MakeCommandId, "Project/ContextualMenu/Base", 6};
// The count is part of the block: five items, [0] to [4]. A menu that grows needs a larger count
// here.
inline const CIdBlock kKernelMenuItems{MakeCommandId, "Project/KernelMenu/Base", 5};
// Twenty items, [0] to [19].
inline const CIdBlock kZoomMenuItems{MakeCommandId, "Project/ZoomMenu/Base", 20};
// The command, not the button. The view kDialogDeleteKernel has an ID of its own, unlike the tools
// below, which share theirs with their buttons.
inline const CObjID kItemDeleteKernel = MakeCommandId("Project/Item/DeleteKernel");
inline const CObjID kItemLoadFile = MakeCommandId("Project/Item/LoadFile");
inline const CObjID kItemSaveKernel = MakeCommandId("Project/Item/SaveKernel");
inline const CObjID kItemSaveWorkspace = MakeCommandId("Project/Item/SaveWorkspace");
inline const CObjID kItemStartStopEstimation = MakeCommandId("Project/Item/StartStopEstimation");

// Tools; a tool's button has the same ID.
inline const CObjID kHandTool{"Project/Tool/Hand"};
// Tools are built straight from their path, without the helper that menus and commands go through.
inline const CObjID kKernelRegionTool{"Project/Tool/KernelRegion"};
inline const CObjID kZoomTool{"Project/Tool/Zoom"};
inline const CObjID kMainToolGroup{"Project/Tool/MainGroup"};
inline const CObjID kMainToolSet{"Project/Tool/MainSet"};

// Messages that are posted to the main dialog.
inline const CObjID kPreviewDoneMsg{"Project/Dialog/PreviewDoneMsg"};
inline const CObjID kUpdatePreviewMessage{"Project/Dialog/UpdatePreviewMessage"};

// Windows.
inline const CObjID kMainDialog{"Project/Dialog"};
// The windows share the prefix "Project/Dialog/" with the main dialog's views, so a new view must
// not take the last part of a window's path.
inline const CObjID kInfoWindow{"Project/Dialog/InfoWindow"};
inline const CObjID kKernelWindow{"Project/Dialog/KernelWindow"};
// The 2-up view's sliders have their paths below this one.
inline const CObjID kMultiPreviewWindow{"Project/Dialog/MultiPreviewWindow"};
// Its views are not below this path: theirs begin with "Project/ParamDialog/".
inline const CObjID kParamDialog{"Project/Dialog/ParamDialog"};
// Here too the views have a prefix of their own, "Project/PrefDialog/".
inline const CObjID kPrefDialog{"Project/Dialog/PrefDialog"};
// The floating loupe, PPreviewWindow, passes this ID to its base class. It is not the dialog's
// large preview, which has kDialogPreviewPane.
inline const CObjID kPreviewWindow{"Project/Dialog/PreviewWindow"};

// The views of the main dialog.
inline const CObjID kDialogAdvancedPane{"Project/Dialog/AdvancedPane"};
// A separate view from kDialogAdvancedPane, with a path beside it and not below it. The paths in
// this group are flat and do not show which view contains which.
inline const CObjID kDialogAdvancedPaneContent{"Project/Dialog/AdvancedPaneContent"};
inline const CObjID kDialogCancelButton{"Project/Dialog/CancelButton"};
inline const CObjID kDialogDeleteKernel{"Project/Dialog/DeleteKernel"};
inline const CObjID kDialogDetailedPreviewPane{"Project/Dialog/DetailedPreviewPane"};
inline const CObjID kDialogDiscloseAdvancedPaneButton{"Project/Dialog/DiscloseAdvancedPaneButton"};
inline const CObjID kDialogFineResultCheck{"Project/Dialog/FineResultCheck"};
inline const CObjID kDialogKernelEstimateSwitcher{"Project/Dialog/KernelEstimateSwitcher"};
inline const CObjID kDialogKernelEstimationPane{"Project/Dialog/KernelEstimationPane"};
inline const CObjID kDialogKernelEstimator{"Project/Dialog/KernelEstimator"};
inline const CObjID kDialogKernelManagerFlyout{"Project/Dialog/KernelManagerFlyout"};
inline const CObjID kDialogKernelSettingsPane{"Project/Dialog/KernelSettingsPane"};
inline const CObjID kDialogKernelSizeSlider{"Project/Dialog/KernelSizeSlider"};
// One word apart from kDialogKernelThumbnailPane, and a different view.
inline const CObjID kDialogKernelThumbnail{"Project/Dialog/KernelThumbnail"};
inline const CObjID kDialogKernelThumbnailPane{"Project/Dialog/KernelThumbnailPane"};
inline const CObjID kDialogLoupePane{"Project/Dialog/LoupePane"};
inline const CObjID kDialogManualKernelAngleSlider{"Project/Dialog/ManualKernelAngleSlider"};
inline const CObjID kDialogManualKernelAngleText{"Project/Dialog/ManualKernelAngleText"};
inline const CObjID kDialogManualKernelLengthSlider{"Project/Dialog/ManualKernelLengthSlider"};
inline const CObjID kDialogManualKernelSliders{"Project/Dialog/ManualKernelSliders"};
inline const CObjID kDialogModePane{"Project/Dialog/ModePane"};
inline const CObjID kDialogNewKernel{"Project/Dialog/NewKernel"};
// Spelled "OKButton" in the path, while the parameter and preferences dialogs have "OkButton". A
// layout text has to use the spelling of its own dialog.
inline const CObjID kDialogOKButton{"Project/Dialog/OKButton"};
inline const CObjID kDialogPreviewCheck{"Project/Dialog/PreviewCheck"};
inline const CObjID kDialogPreviewPane{"Project/Dialog/PreviewPane"};
// One letter apart from kDialogPreviewPane. Mixing them up still compiles, as both are plain
// CObjIDs.
inline const CObjID kDialogPreviewPanel{"Project/Dialog/PreviewPanel"};
inline const CObjID kDialogPreviewScroller{"Project/Dialog/PreviewScroller"};
inline const CObjID kDialogResultDeconvPane{"Project/Dialog/ResultDeconvPane"};
inline const CObjID kDialogResultDenoiseSlider{"Project/Dialog/ResultDenoiseSlider"};
inline const CObjID kDialogRingingSuppressionPane{"Project/Dialog/RingingSuppressionPane"};
inline const CObjID kDialogRingingSuppressionSlider{"Project/Dialog/RingingSuppressionSlider"};
inline const CObjID kDialogSelectionCheck{"Project/Dialog/SelectionCheck"};
inline const CObjID kDialogSourceNoiseLevelPopup{"Project/Dialog/SourceNoiseLevelPopup"};
inline const CObjID kDialogToolbar{"Project/Dialog/Toolbar"};
inline const CObjID kDialogTooltip{"Project/Dialog/Tooltip"};
inline const CObjID kDialogZoomCombo{"Project/Dialog/ZoomCombo"};

// The sliders of the 2-up view: [0] on the left, [1] on the right.
inline const CIdBlock kTwoUpSmoothingSliders{MakeGeneralId, "Project/Dialog/MultiPreviewWindow/SmoothingSlider", 2};
// The path, not the constant's name, is what a layout text refers to, so it has to be spelled
// there exactly as it is here. The same index in both blocks means the same side.
inline const CIdBlock kTwoUpSuppressionSliders{MakeGeneralId, "Project/Dialog/MultiPreviewWindow/SupressionSlider", 2};

// The views of the behavioral-parameters dialog.
inline const CObjID kParamCancelButton{"Project/ParamDialog/CancelButton"};
inline const CObjID kParamDeconvChannelsEdit{"Project/ParamDialog/DeconvChannelsEdit"};
inline const CObjID kParamDeconvTypePopup{"Project/ParamDialog/DeconvTypePopup"};
inline const CObjID kParamDerivativesTypePopup{"Project/ParamDialog/DerivativesTypePopup"};
// Each dialog has its own OK and Cancel IDs, so a handler for one does not answer to another's
// buttons.
inline const CObjID kParamOkButton{"Project/ParamDialog/OkButton"};
inline const CObjID kParamPredictorDenoisePopup{"Project/ParamDialog/PredictorDenoisePopup"};
inline const CObjID kParamPyramidLevel{"Project/ParamDialog/PyramidLevel"};
inline const CObjID kParamPyramidSmoothPopup{"Project/ParamDialog/PyramidSmoothPopup"};
inline const CObjID kParamRandomKernelLevel{"Project/ParamDialog/RandomKernelLevel"};
// Two separate IDs and not a block, so they cannot be reached by index.
inline const CObjID kParamSmoothParameter1{"Project/ParamDialog/SmoothParameter1"};
inline const CObjID kParamSmoothParameter2{"Project/ParamDialog/SmoothParameter2"};
inline const CObjID kParamTileSize{"Project/ParamDialog/TileSize"};

// The views of the preferences dialog.
inline const CObjID kPrefCancelButton{"Project/PrefDialog/CancelButton"};
inline const CObjID kPrefEnablePreviewAccurateCheck{"Project/PrefDialog/EnablePreviewAccurateCheck"};
inline const CObjID kPrefOkButton{"Project/PrefDialog/OkButton"};

}  // namespace Project

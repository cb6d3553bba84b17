#include "welkin/runtime/process/FrameworkIds.h"

#include <cstdint>

// A name keeps the ID space that asks for it first, so these must be made before any other static object names them.
#define WELKIN_EARLY [[gnu::init_priority(200)]]

namespace Welkin {

namespace {

constexpr uint32_t kScrollbarCommandCount = 10;
constexpr uint32_t kTabBlockSize = 100;

}  // namespace

WELKIN_EARLY const CObjID kMenuApple = MakeMenuId("welkin/menu/apple");
WELKIN_EARLY const CObjID kMenuFile = MakeMenuId("welkin/menu/file");
WELKIN_EARLY const CObjID kMenuEdit = MakeMenuId("welkin/menu/edit");
WELKIN_EARLY const CObjID kMenuView = MakeMenuId("welkin/menu/view");
WELKIN_EARLY const CObjID kMenuWindow = MakeMenuId("welkin/menu/window");
WELKIN_EARLY const CObjID kMenuHelp = MakeMenuId("welkin/menu/help");

WELKIN_EARLY const CObjID kItemAppleItems = MakeCommandId("welkin/item/appleItems");
WELKIN_EARLY const CObjID kCommandAbout = MakeCommandId("welkin/command/about");
WELKIN_EARLY const CObjID kCommandHelp = MakeCommandId("welkin/command/help");
WELKIN_EARLY const CObjID kCommandNew = MakeCommandId("welkin/command/new");
WELKIN_EARLY const CObjID kCommandOpen = MakeCommandId("welkin/command/open");
WELKIN_EARLY const CObjID kCommandClose = MakeCommandId("welkin/command/close");
WELKIN_EARLY const CObjID kCommandSave = MakeCommandId("welkin/command/save");
WELKIN_EARLY const CObjID kCommandSaveAs = MakeCommandId("welkin/command/saveAs");
WELKIN_EARLY const CObjID kCommandSaveCopyAs = MakeCommandId("welkin/command/saveCopyAs");
WELKIN_EARLY const CObjID kCommandRevert = MakeCommandId("welkin/command/revert");
WELKIN_EARLY const CObjID kCommandPrint = MakeCommandId("welkin/command/print");
WELKIN_EARLY const CObjID kCommandPageSetup = MakeCommandId("welkin/command/pageSetup");
WELKIN_EARLY const CObjID kCommandQuit = MakeCommandId("welkin/command/quit");
WELKIN_EARLY const CObjID kCommandUndo = MakeCommandId("welkin/command/undo");
WELKIN_EARLY const CObjID kCommandRedo = MakeCommandId("welkin/command/redo");
WELKIN_EARLY const CObjID kCommandUndoRedo = MakeCommandId("welkin/command/undoRedo");
WELKIN_EARLY const CObjID kCommandStepBackward = MakeCommandId("welkin/command/stepBackward");
WELKIN_EARLY const CObjID kCommandStepForward = MakeCommandId("welkin/command/stepForward");
WELKIN_EARLY const CObjID kCommandCut = MakeCommandId("welkin/command/cut");
WELKIN_EARLY const CObjID kCommandCopy = MakeCommandId("welkin/command/copy");
WELKIN_EARLY const CObjID kCommandPaste = MakeCommandId("welkin/command/paste");
WELKIN_EARLY const CObjID kCommandClear = MakeCommandId("welkin/command/clear");
WELKIN_EARLY const CObjID kCommandSelectAll = MakeCommandId("welkin/command/selectAll");
WELKIN_EARLY const CObjID kCommandSelectNone = MakeCommandId("welkin/command/selectNone");
WELKIN_EARLY const CObjID kCommandPreferences = MakeCommandId("welkin/command/preferences");

WELKIN_EARLY const CObjID kMessageKeyDown = MakeGeneralId("Welkin/Message/KeyDown");
WELKIN_EARLY const CObjID kMessageKeyUp = MakeGeneralId("Welkin/Message/KeyUp");
WELKIN_EARLY const CObjID kMessageKeyChar = MakeGeneralId("Welkin/Message/KeyChar");
WELKIN_EARLY const CObjID kMessageKeyDeadChar = MakeGeneralId("Welkin/Message/KeyDeadChar");
WELKIN_EARLY const CObjID kMessageSysKeyDown = MakeGeneralId("Welkin/Message/SysKeyDown");
WELKIN_EARLY const CObjID kMessageSysKeyUp = MakeGeneralId("Welkin/Message/SysKeyUp");
WELKIN_EARLY const CObjID kMessageSysKeyChar = MakeGeneralId("Welkin/Message/SysKeyChar");
WELKIN_EARLY const CObjID kMessageSysKeyDeadChar = MakeGeneralId("Welkin/Message/SysKeyDeadChar");
WELKIN_EARLY const CObjID kMessageMouseDown = MakeGeneralId("Welkin/Message/MouseDown");
WELKIN_EARLY const CObjID kMessageMouseUp = MakeGeneralId("Welkin/Message/MouseUp");
WELKIN_EARLY const CObjID kMessageMouseMoved = MakeGeneralId("Welkin/Message/MouseMoved");
WELKIN_EARLY const CObjID kMouseButtonPrimary = MakeGeneralId("Welkin/MouseButton/Primary");
WELKIN_EARLY const CObjID kMouseButtonContext = MakeGeneralId("Welkin/MouseButton/Context");
WELKIN_EARLY const CObjID kMouseButtonTertiary = MakeGeneralId("Welkin/MouseButton/Tertiary");
WELKIN_EARLY const CObjID kMouseButtonBackward = MakeGeneralId("Welkin/MouseButton/Backward");
WELKIN_EARLY const CObjID kMouseButtonForward = MakeGeneralId("Welkin/MouseButton/Forward");

WELKIN_EARLY const CObjID kWindowCloseBox = MakeGeneralId("Welkin/Window/CloseBox");
WELKIN_EARLY const CObjID kWindowSizeBox = MakeGeneralId("Welkin/Window/SizeBox");
WELKIN_EARLY const CObjID kMessageWindowMove = MakeGeneralId("Welkin/Message/WindowMove");
WELKIN_EARLY const CObjID kMessageWindowResize = MakeGeneralId("Welkin/Message/WindowResize");
WELKIN_EARLY const CObjID kMessagePopupClosed = MakeGeneralId("Welkin/Message/PopupClosed");
WELKIN_EARLY const CObjID kMessageDisposePane = MakeGeneralId("Welkin/Message/DisposePane");
WELKIN_EARLY const CObjID kMessageSizeBoxBegin = MakeGeneralId("welkin/message/sizeBoxBegin");
WELKIN_EARLY const CObjID kMessageSizeBoxEnd = MakeGeneralId("welkin/message/sizeBoxEnd");
WELKIN_EARLY const CObjID kDefaultOk = MakeGeneralId("welkin/default/ok");
WELKIN_EARLY const CObjID kDefaultCancel = MakeGeneralId("welkin/default/cancel");
WELKIN_EARLY const CObjID kToolSetDefault = MakeGeneralId("welkin/tool/set/default");

WELKIN_EARLY const CObjID kAlertOk = MakeGeneralId("Welkin/Alert/Ok");
WELKIN_EARLY const CObjID kAlertCancel = MakeGeneralId("Welkin/Alert/Cancel");
WELKIN_EARLY const CObjID kAlertOther = MakeGeneralId("Welkin/Alert/Other");
WELKIN_EARLY const CObjID kAlertOther2 = MakeGeneralId("Welkin/Alert/Other2");
WELKIN_EARLY const CObjID kAlertPrompt = MakeGeneralId("Welkin/Alert/Prompt");
WELKIN_EARLY const CObjID kAlertDNSA = MakeGeneralId("Welkin/Alert/DNSA");

WELKIN_EARLY const CObjID kAlertYes = kAlertOk;
WELKIN_EARLY const CObjID kAlertRetry = kAlertOk;
WELKIN_EARLY const CObjID kAlertSave = kAlertOk;
WELKIN_EARLY const CObjID kAlertAbort = kAlertCancel;
WELKIN_EARLY const CObjID kAlertNo = kAlertOther;
WELKIN_EARLY const CObjID kAlertIgnore = kAlertOther;
WELKIN_EARLY const CObjID kAlertDontSave = kAlertOther;

WELKIN_EARLY const CObjID kZoomProgressComboZoom = MakeGeneralId("Welkin/ZoomProgressCombo/Zoom");
WELKIN_EARLY const CObjID kZoomProgressComboProgress = MakeGeneralId("Welkin/ZoomProgressCombo/Progress");
WELKIN_EARLY const CObjID kZoomPanelIncButton = MakeGeneralId("Welkin/ZoomPanel/IncButton");
WELKIN_EARLY const CObjID kZoomPanelDecButton = MakeGeneralId("Welkin/ZoomPanel/DecButton");
WELKIN_EARLY const CObjID kSheetEditField = MakeGeneralId("Welkin/Sheet/EditField");
WELKIN_EARLY const CObjID kScrollerHorizontalBar = MakeGeneralId("Welkin/Scroller/HorizontalBar");
WELKIN_EARLY const CObjID kScrollerVerticalBar = MakeGeneralId("Welkin/Scroller/VerticalBar");
WELKIN_EARLY const CObjID kScrollerSizeBox = MakeGeneralId("Welkin/Scroller/SizeBox");
WELKIN_EARLY const CObjID kMDIFrameMDIPane = MakeGeneralId("Welkin/MDIFrame/MDIPane");
WELKIN_EARLY const CObjID kComboBoxEdit = MakeGeneralId("Welkin/ComboBox/Edit");
WELKIN_EARLY const CObjID kComboBoxPopdown = MakeGeneralId("Welkin/ComboBox/Popdown");
WELKIN_EARLY const CObjID kComboPopdownScroller = MakeGeneralId("Welkin/ComboPopdown/Scroller");
WELKIN_EARLY const CObjID kComboPopdownSheet = MakeGeneralId("Welkin/ComboPopdown/Sheet");
WELKIN_EARLY const CObjID kEditPopupSliderEdit = MakeGeneralId("welkin/editPopupSlider/edit");
WELKIN_EARLY const CObjID kEditPopupSliderPopup = MakeGeneralId("welkin/editPopupSlider/popup");
WELKIN_EARLY const CObjID kEditSliderEdit = MakeGeneralId("welkin/editSlider/edit");
WELKIN_EARLY const CObjID kEditSliderSlider = MakeGeneralId("welkin/editSlider/slider");
WELKIN_EARLY const CObjID kPopupSliderPopup = MakeGeneralId("welkin/popupSlider/popup");
WELKIN_EARLY const CObjID kSliderPopupSlider = MakeGeneralId("welkin/sliderPopup/slider");

WELKIN_EARLY const CObjID kScrollbarContextMenu = MakeMenuId("Welkin/Scrollbar/ContextMenu");
WELKIN_EARLY const CIdBlock kScrollbarCommands{MakeCommandId, "Welkin/Scrollbar/ContextMenu/Base",
                                               kScrollbarCommandCount};

WELKIN_EARLY const CIdBlock kTabPaneIds{MakeGeneralId, "welkin/tab/pane", kTabBlockSize};
WELKIN_EARLY const CIdBlock kTabStackIds{MakeGeneralId, "welkin/tab/stack", kTabBlockSize};
WELKIN_EARLY const CIdBlock kTabDockIds{MakeGeneralId, "welkin/tab/dock", kTabBlockSize};

}  // namespace Welkin

// The IDs of the framework's own menus, commands, messages and views. They are registered when the module loads,
// before its ordinary static objects, whose initializers may therefore use them.
#pragma once

#include "welkin/runtime/base/CObjID.h"

namespace Welkin {

// Menus.
extern const CObjID kMenuApple;
extern const CObjID kMenuFile;
extern const CObjID kMenuEdit;
extern const CObjID kMenuView;
extern const CObjID kMenuWindow;
extern const CObjID kMenuHelp;

// Commands.
extern const CObjID kItemAppleItems;
extern const CObjID kCommandAbout;
extern const CObjID kCommandHelp;
extern const CObjID kCommandNew;
extern const CObjID kCommandOpen;
extern const CObjID kCommandClose;
extern const CObjID kCommandSave;
extern const CObjID kCommandSaveAs;
extern const CObjID kCommandSaveCopyAs;
extern const CObjID kCommandRevert;
extern const CObjID kCommandPrint;
extern const CObjID kCommandPageSetup;
extern const CObjID kCommandQuit;
extern const CObjID kCommandUndo;
extern const CObjID kCommandRedo;
extern const CObjID kCommandUndoRedo;
extern const CObjID kCommandStepBackward;
extern const CObjID kCommandStepForward;
extern const CObjID kCommandCut;
extern const CObjID kCommandCopy;
extern const CObjID kCommandPaste;
extern const CObjID kCommandClear;
extern const CObjID kCommandSelectAll;
extern const CObjID kCommandSelectNone;
extern const CObjID kCommandPreferences;

// Keyboard and mouse messages.
extern const CObjID kMessageKeyDown;
extern const CObjID kMessageKeyUp;
extern const CObjID kMessageKeyChar;
extern const CObjID kMessageKeyDeadChar;
extern const CObjID kMessageSysKeyDown;
extern const CObjID kMessageSysKeyUp;
extern const CObjID kMessageSysKeyChar;
extern const CObjID kMessageSysKeyDeadChar;
extern const CObjID kMessageMouseDown;
extern const CObjID kMessageMouseUp;
extern const CObjID kMessageMouseMoved;
extern const CObjID kMouseButtonPrimary;
extern const CObjID kMouseButtonContext;
extern const CObjID kMouseButtonTertiary;
extern const CObjID kMouseButtonBackward;
extern const CObjID kMouseButtonForward;

// Windows and panes.
extern const CObjID kWindowCloseBox;
extern const CObjID kWindowSizeBox;
extern const CObjID kMessageWindowMove;
extern const CObjID kMessageWindowResize;
extern const CObjID kMessagePopupClosed;
extern const CObjID kMessageDisposePane;
extern const CObjID kMessageSizeBoxBegin;
extern const CObjID kMessageSizeBoxEnd;
extern const CObjID kDefaultOk;
extern const CObjID kDefaultCancel;
extern const CObjID kToolSetDefault;

// The buttons and other elements of alerts.
extern const CObjID kAlertOk;
extern const CObjID kAlertCancel;
extern const CObjID kAlertOther;
extern const CObjID kAlertOther2;
extern const CObjID kAlertPrompt;
extern const CObjID kAlertDNSA;

// Other names for the same answers.
extern const CObjID kAlertYes;
extern const CObjID kAlertRetry;
extern const CObjID kAlertSave;
extern const CObjID kAlertAbort;
extern const CObjID kAlertNo;
extern const CObjID kAlertIgnore;
extern const CObjID kAlertDontSave;

// The children of compound controls.
extern const CObjID kZoomProgressComboZoom;
extern const CObjID kZoomProgressComboProgress;
extern const CObjID kZoomPanelIncButton;
extern const CObjID kZoomPanelDecButton;
extern const CObjID kSheetEditField;
extern const CObjID kScrollerHorizontalBar;
extern const CObjID kScrollerVerticalBar;
extern const CObjID kScrollerSizeBox;
extern const CObjID kMDIFrameMDIPane;
extern const CObjID kComboBoxEdit;
extern const CObjID kComboBoxPopdown;
extern const CObjID kComboPopdownScroller;
extern const CObjID kComboPopdownSheet;
extern const CObjID kEditPopupSliderEdit;
extern const CObjID kEditPopupSliderPopup;
extern const CObjID kEditSliderEdit;
extern const CObjID kEditSliderSlider;
extern const CObjID kPopupSliderPopup;
extern const CObjID kSliderPopupSlider;

// The scroll bar's context menu. Its items are the commands [1] to [7].
extern const CObjID kScrollbarContextMenu;
extern const CIdBlock kScrollbarCommands;

// Blocks of IDs for tabs.
extern const CIdBlock kTabPaneIds;
extern const CIdBlock kTabStackIds;
extern const CIdBlock kTabDockIds;

}  // namespace Welkin

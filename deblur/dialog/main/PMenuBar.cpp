/*
 * Builds the menus of the main dialog's menu bar from titles, command IDs and shortcuts. The
 * PMenuBar constructor makes the menus one after the other; four of them have their own class and
 * add their items while they are constructed, and the rest are plain CMenu objects with a title
 * and an ID. PBarMenu gives those four classes the helpers for adding items and separators. No
 * command is carried out here, as an item only carries the ID of its command.
 */
#include "deblur/dialog/main/PMenuBar.h"

#include "deblur/dialog/main/DialogIds.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/interaction/CMenu.h"
#include "welkin/views/interaction/CTextItem.h"

namespace Project {
namespace {

// kCommand is always part of the result and other modifiers are added to it by a bitwise or, so
// Control(EKey::kZ, CModifierKeys::kShift) asks for both modifiers.
constexpr KeyShortcut Control(EKey key, uint32_t otherModifiers = 0) {
    return {key, CModifierKeys::kCommand | otherModifiers};
}

class PBarMenu : public CMenu {
public:
    using CMenu::CMenu;

protected:
    // An item without a shortcut gets the default, an empty KeyShortcut.
    void Add(const char* text, CObjID command, KeyShortcut shortcut = {}) {
        MakeMenuItem<CCommandItem>(*this, text, shortcut, command);
    }
    void AddSeparator() { MakeMenuItem<CSeparatorItem>(*this); }
};

class PFileMenu final : public PBarMenu {
public:
    explicit PFileMenu(CMenuBar* bar) : PBarMenu(bar, "$$$/Deblur/FileMenu/Title=File", kMenuFile) {
        Add("$$$/Deblur/FileMenu/LoadWorkspace=Load File...", kItemLoadFile, Control(EKey::kO));
        Add("$$$/Deblur/FileMenu/SaveWorkspace=Save Workspace...", kItemSaveWorkspace, Control(EKey::kS));
        Add("$$$/Deblur/FileMenu/SaveKernel=Save Duve Vozer...", kItemSaveKernel);
    }
};

class PEditMenu final : public PBarMenu {
public:
    explicit PEditMenu(CMenuBar* bar) : PBarMenu(bar, "$$$/Deblur/EditMenu/Title=Edit", kMenuEdit) {
        AddUndoItems();
        AddSeparator();
        Add("$$$/Deblur/EditMenu/Cut=Cut", kCommandCut, Control(EKey::kX));
        Add("$$$/Deblur/EditMenu/Copy=Copy", kCommandCopy, Control(EKey::kC));
        Add("$$$/Deblur/EditMenu/Paste=Paste", kCommandPaste, Control(EKey::kV));
        // Clear is the bare Backspace key. Control() would add kCommand, so the shortcut is
        // spelled out.
        Add("$$$/Deblur/EditMenu/Clear=Clear", kCommandClear, {EKey::kBackspace, {}});
        AddSeparator();
        Add("$$$/Deblur/EditMenu/SelectAll=Select All", kCommandSelectAll, Control(EKey::kA));
        AddSeparator();
        // One command ID serves both starting and stopping, while the item is created with the
        // text for starting.
        Add("$$$/Deblur/EditMenu/StartStopEstimation=Start Estimation", kItemStartStopEstimation);
        Add("$$$/Deblur/EditMenu/DeleteKernel=Delete Duve Vozer", kItemDeleteKernel);
    }

private:
    // As in the host, where the user chooses whether Control+Z goes back step by step or toggles the last step.
    void AddUndoItems() {
        // Both branches below use the same three shortcuts; they differ in the commands and texts
        // that these are tied to.
        constexpr KeyShortcut kPlain = Control(EKey::kZ);
        constexpr KeyShortcut kWithShift = Control(EKey::kZ, CModifierKeys::kShift);
        constexpr KeyShortcut kWithAlt = Control(EKey::kZ, CModifierKeys::kAlt);
        // The option is read while the menu is constructed, so a later change does not alter a
        // menu that already exists. With the option on, the plain shortcut steps backward and the
        // one with Alt toggles the last state; with it off, these two change places. Shift steps
        // forward either way.
        if (GetProcess()->IsHostOptionUMUU()) {
            Add("$$$/Welkin/Tasks/Undo=Undo", kCommandStepBackward, kPlain);
            Add("$$$/Welkin/Tasks/Redo=Redo", kCommandStepForward, kWithShift);
            Add("$$$/Welkin/Tasks/ToggleLastState=Toggle Last State", kCommandUndoRedo, kWithAlt);
        } else {
            Add("$$$/Deblur/EditMenu/UndoRedo=Undo", kCommandUndoRedo, kPlain);
            Add("$$$/Deblur/EditMenu/StepForward=Step Forward", kCommandStepForward, kWithShift);
            Add("$$$/Deblur/EditMenu/StepBackward=Step Backward", kCommandStepBackward, kWithAlt);
        }
    }
};

class PViewMenu final : public PBarMenu {
public:
    explicit PViewMenu(CMenuBar* bar) : PBarMenu(bar, "$$$/Deblur/ViewMenu/Title=View", kMenuView) {
        Add("$$$/Deblur/ViewMenu/ZoomIn=Zoom In", kItemZoomIn, Control(EKey::kPlus));
        Add("$$$/Deblur/ViewMenu/ZoomOut=Zoom Out", kItemZoomOut, Control(EKey::kMinus));
        AddSeparator();
        Add("$$$/Deblur/ViewMenu/FitOnScreen=Fit on Screen", kItemFitOnScreen, Control(EKey::k0));
        // Shares the 0 key with Fit on Screen, so Shift is all that tells the two apart.
        Add("$$$/Deblur/ViewMenu/FitInView=Fit in View", kItemFitInView, Control(EKey::k0, CModifierKeys::kShift));
        Add("$$$/Deblur/ViewMenu/ActualPixels=Actual Pixels", kItemActualPixels, Control(EKey::k1));
    }
};

class PHelpMenu final : public PBarMenu {
public:
    explicit PHelpMenu(CMenuBar* bar) : PBarMenu(bar, "$$$/Deblur/HelpMenu/Title=Help", kMenuHelp) {
        Add("$$$/Deblur/HelpMenu/About=About Quellor...", kCommandAbout);
    }
};

}  // namespace

PMenuBar::PMenuBar() {
    MakeMenu<PFileMenu>(*this);
    MakeMenu<PEditMenu>(*this);
    MakeMenu<CMenu>(*this, "$$$/Deblur/ImageMenu/Title=Image", kMenuImage);
    MakeMenu<CMenu>(*this, "$$$/Deblur/LayerMenu/Title=Layer", kMenuLayer);
    MakeMenu<CMenu>(*this, "$$$/Deblur/TypeMenu/Title=Type", kMenuType);
    MakeMenu<CMenu>(*this, "$$$/Deblur/SelectMenu/Title=Select", kMenuSelect);
    MakeMenu<CMenu>(*this, "$$$/Deblur/FilterMenu/Title=Filter", kMenuFilter);
    MakeMenu<CMenu>(*this, "$$$/Deblur/3DMenu/Title=3D", kMenu3D);
    MakeMenu<PViewMenu>(*this);
    MakeMenu<CMenu>(*this, "$$$/Deblur/WindowMenu/Title=Window", kMenuWindow);
    MakeMenu<PHelpMenu>(*this);
}

}  // namespace Project

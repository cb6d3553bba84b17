// The commands, shortcuts and menu items that the filter answers for its dialog: About, undo and zoom.
#include <algorithm>
#include <string_view>

#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/run/FilterDialog.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/run/ViewCommands.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/CMenuMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/panes/CZoomPane.h"
#include "welkin/views/windows/CWindow.h"

namespace Project {
namespace {

bool IsOneOf(CObjID id, std::initializer_list<CObjID> ids) {
    return std::ranges::find(ids, id) != ids.end();
}

bool IsZoomCommand(CObjID id) {
    return IsOneOf(id, {kItemZoomIn, kItemZoomOut, kItemFitOnScreen, kItemFitInView, kItemActualPixels});
}

// Characters count besides keys, for the keyboards that have these signs elsewhere.
bool IsCommandWith(const CKeyboardMessage& message, std::initializer_list<EKey> keys, std::u32string_view characters) {
    constexpr CModifierKeys kCommand = CModifierKeys::kCommand;
    return std::ranges::any_of(keys, [&](EKey key) { return message.IsKeyShortcut(key, kCommand); }) ||
           std::ranges::any_of(characters, [&](char32_t sign) { return message.IsCharShortcut(sign, kCommand); });
}

// No ID when it is no zoom shortcut.
CObjID ZoomCommandOf(const CKeyboardMessage& message) {
    if (IsCommandWith(message, {EKey::kEquals, EKey::kPadPlus}, U"+=;")) {
        return kItemZoomIn;
    }
    if (IsCommandWith(message, {EKey::kMinus, EKey::kPadMinus}, U"-")) {
        return kItemZoomOut;
    }
    return IsCommandWith(message, {EKey::k1}, U"1") ? kItemActualPixels : CObjID();
}

bool Enable(const CMenuMessage& item, const CUtf8String& text) {
    item.EnableItem();
    item.SetItemText(Localized(text));
    return true;
}

}  // namespace

bool PFilter::HandleCommand(const CCommandMessage& message) {
    const CObjID command = message.GetID();
    if (dialog_ && command == kCommandAbout) {
        ShowAbout();
        return true;
    }
    return (dialog_ && (HandleUndoCommand(command) || HandleZoomCommand(command))) ||
           CKolvariumFilter::HandleCommand(message);
}

bool PFilter::HandleUndoCommand(CObjID command) {
    if (!GetKernelCollection()->IsIdle()) {
        if (command == kCommandUndoRedo) {
            dialog_->StopAllEstimations();
        }
        return command == kCommandUndoRedo;
    }

    CTaskStack& tasks = *GetTaskStack();
    if (IsOneOf(command, {kCommandUndo, kCommandStepBackward}) && tasks.CanUndo()) {
        tasks.Undo();
    } else if (IsOneOf(command, {kCommandRedo, kCommandStepForward}) && tasks.CanRedo()) {
        tasks.Redo();
    } else if (command == kCommandUndoRedo && (tasks.CanUndo() || tasks.CanRedo())) {
        tasks.UndoOrRedo();
    } else {
        return false;
    }
    RefreshAfterUndo();
    return true;
}

void PFilter::RefreshAfterUndo() {
    if (CZoomPane* pane = dialog_->GetZoomPane()) {
        pane->Invalidate();
    }
    dialog_->DidUndoOrRedo();
}

bool PFilter::HandleZoomCommand(CObjID command) {
    if (command == kItemFitOnScreen) {
        dialog_->FitPreviewOnScreen();
    } else if (CZoomPane* pane = dialog_->GetZoomPane()) {
        if (command == kItemZoomIn) {
            pane->ZoomIn();
        } else if (command == kItemZoomOut) {
            pane->ZoomOut();
        } else if (command == kItemFitInView) {
            pane->ApplyFitScale(FitLimit::kShrinkOnly);
        } else if (command == kItemActualPixels) {
            pane->ZoomActualPixels();
        }
    }
    return IsZoomCommand(command);
}

bool PFilter::HandleKey(const CKeyboardMessage& message) {
    const CWindow* window = dialog_ ? &dialog_->GetDialogWindow() : nullptr;
    if (!window || !window->IsVisible() || !window->IsActive() || !window->IsEnabled()) {
        return CKolvariumFilter::HandleKey(message);
    }
    if (message.IsReturnKey() || message.IsEscapeKey()) {
        if (CZoomPane* pane = dialog_->GetZoomPane(); pane && pane->IsReady() && !pane->IsCurrentTarget()) {
            pane->TakeTarget();
        }
        return true;
    }
    return HandleZoomCommand(ZoomCommandOf(message)) || CKolvariumFilter::HandleKey(message);
}

bool PFilter::HandleMenu(const CMenuMessage& message) {
    if (!dialog_ || !dialog_->GetDialogWindow().IsActive() || !IsActive()) {
        return CKolvariumFilter::HandleMenu(message);
    }
    if (IsOneOf(message.GetID(), {kMenuApple, kMenuFile, kMenuEdit, kMenuView, kMenuHelp, kCommandAbout})) {
        message.EnableItem();
        return true;
    }
    return UpdateUndoItem(message) || UpdateToggleItem(message) || UpdateZoomItem(message) ||
           CKolvariumFilter::HandleMenu(message);
}

bool PFilter::UpdateUndoItem(const CMenuMessage& item) {
    const CObjID id = item.GetID();
    const CTaskStack& tasks = *GetTaskStack();
    CUtf8String text;
    const bool possible = IsOneOf(id, {kCommandUndo, kCommandStepBackward})
                              ? tasks.GetUndoText(text)
                              : IsOneOf(id, {kCommandRedo, kCommandStepForward}) && tasks.GetRedoText(text);
    if (!possible || !GetKernelCollection()->IsIdle()) {
        return false;
    }
    // The step items keep their own names, unless the host is set to undo step by step.
    if (IsOneOf(id, {kCommandUndo, kCommandRedo}) || IsHostOptionUMUU()) {
        return Enable(item, text);
    }
    item.EnableItem();
    return true;
}

bool PFilter::UpdateToggleItem(const CMenuMessage& item) {
    if (item.GetID() != kCommandUndoRedo) {
        return false;
    }
    if (!GetKernelCollection()->IsIdle()) {
        return Enable(item, "$$$/Deblur/EditMenu/StopAllEstimation=Stop All Estimation");
    }
    const CTaskStack& tasks = *GetTaskStack();
    CUtf8String text;
    const bool possible = tasks.NextToggleUndoes() ? tasks.GetUndoText(text) : tasks.GetRedoText(text);
    return possible && Enable(item, IsHostOptionUMUU() ? "$$$/Welkin/Tasks/ToggleLastState=Toggle Last State" : text);
}

bool PFilter::UpdateZoomItem(const CMenuMessage& item) {
    const CObjID id = item.GetID();
    if (!IsZoomCommand(id)) {
        return false;
    }
    const CZoomPane* pane = dialog_->GetZoomPane();
    if (id == kItemZoomIn) {
        item.EnableItem(pane && pane->GetZoom() < pane->GetZoomLimits().maximum);
    } else if (id == kItemZoomOut) {
        item.EnableItem(pane && pane->GetZoom() > pane->GetZoomLimits().minimum);
    } else {
        item.EnableItem(pane || id == kItemFitOnScreen);
    }
    return true;
}

}  // namespace Project

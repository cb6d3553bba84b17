/*
 * Answers quit, undo and redo for the process, decides the state of the matching menu items, and
 * gives leftover keys a last chance. UpdateHistoryItem asks Undoes for the direction, as
 * RunHistoryCommand does for all but the toggle, so that an item's text and its action agree. A
 * false answer from a handler means that nothing was done here.
 */
#include "welkin/runtime/process/CProcess.h"

#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/CMenuMessage.h"
#include "welkin/runtime/process/CTaskStack.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {

namespace {

bool IsStepCommand(CObjID id) {
    return id == kCommandStepBackward || id == kCommandStepForward;
}

bool IsHistoryCommand(CObjID id) {
    return id == kCommandUndo || id == kCommandRedo || id == kCommandUndoRedo || IsStepCommand(id);
}

// Whether that history command would now undo rather than redo.
bool Undoes(CObjID id, const CTaskStack& stack) {
    // Expects a history command: an id that matches none of these would count as a redo. The
    // toggle alone depends on the stack's state.
    return id == kCommandUndoRedo ? stack.NextToggleUndoes() : id == kCommandUndo || id == kCommandStepBackward;
}

bool RunHistoryCommand(CObjID id, CTaskStack& stack) {
    if (id == kCommandUndoRedo) {
        // The toggle is refused only when both directions are empty; one possible direction is
        // enough.
        if (!stack.CanUndo() && !stack.CanRedo()) {
            return false;
        }
        stack.UndoOrRedo();
    } else if (Undoes(id, stack)) {
        if (!stack.CanUndo()) {
            return false;
        }
        stack.Undo();
    } else {
        if (!stack.CanRedo()) {
            return false;
        }
        stack.Redo();
    }
    return true;
}

bool UpdateHistoryItem(const CMenuMessage& item, const CTaskStack& stack) {
    CUtf8String text;
    if (!(Undoes(item.GetID(), stack) ? stack.GetUndoText(text) : stack.GetRedoText(text))) {
        return false;
    }
    item.EnableItem();
    // Step items are enabled like the others but keep their own text.
    if (!IsStepCommand(item.GetID())) {
        item.SetItemText(text);
    }
    return true;
}

}  // namespace

bool CProcess::HandleCommand(const CCommandMessage& message) {
    if (message.GetID() == kCommandQuit) {
        if (CExecutable* running = GetCurrentExecutable()) {
            running->RequestClose(true);
        } else {
            SetCloseRequested(true);
        }
        return true;
    }
    // The first request makes the stack, so commands that do not concern it must not get that far.
    CTaskStack* stack = IsHistoryCommand(message.GetID()) ? GetTaskStack() : nullptr;
    return stack && RunHistoryCommand(message.GetID(), *stack);
}

bool CProcess::HandleMenu(const CMenuMessage& message) {
    if (!IsActive() || GetWindowSystem().IsModal() || !IsHistoryCommand(message.GetID())) {
        return false;
    }
    const CTaskStack* stack = GetTaskStack();
    return stack && UpdateHistoryItem(message, *stack);
}

bool CProcess::HandleKey(const CKeyboardMessage& message) {
    WindowSystem& windows = GetWindowSystem();
    if (message.IsReturnKey() && windows.ActivateDefaultElement(*GetCurrentTarget())) {
        return true;
    }
    return windows.OfferShortcutToFloaters(message);
}

}  // namespace Welkin

// The edit field's keys, and the edit commands that keys and menus give it.
#include "welkin/controls/text/CEditString.h"

#include <algorithm>
#include <array>
#include <optional>

#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/CMenuMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/runtime/process/MessageBoxAlert.h"

namespace Welkin {

namespace {

struct EditCommand {
    const CObjID* id;
    void (CEditString::*run)();
    EKey commandKey = EKey::kNone;
    EKey functionKey = EKey::kNone;
};

constexpr std::array kEditCommands{
    EditCommand{&kCommandCut, &CEditString::Cut, EKey::kX, EKey::kF2},
    EditCommand{&kCommandCopy, &CEditString::Copy, EKey::kC, EKey::kF3},
    EditCommand{&kCommandPaste, &CEditString::Paste, EKey::kV, EKey::kF4},
    EditCommand{&kCommandSelectAll, &CEditString::SelectAll, EKey::kA},
    EditCommand{&kCommandClear, &CEditString::Clear},
};

// AltGr arrives as Control with Alt, and many keyboards need it to type ordinary characters.
bool IsCommandChord(const CKeyboardMessage& key) {
    const bool typedWithAltGr = key.IsKeyChar() && key.GetModifiers().HasAlt() && key.GetKeyCode().IsPrintable();
    return key.GetModifiers().HasCommand() && !key.GetKeyCode().IsLeftOrRightArrow() && !typedWithAltGr;
}

}  // namespace

LRESULT CEditString::HandleKeyMessage(const NativeMessage& message) {
    const CKeyboardMessage key(message.id, message.wParam, message.lParam);
    if (!IsEditing() || IsWindowKey(key)) {
        return CSystemControl::HandleKeyMessage(message);
    }
    switch (HandleEditShortcut(key)) {
        case ShortcutResult::kHandled: ResetKeyRepeat(); return 0;
        case ShortcutResult::kHandledAndPassOn: return CSystemControl::HandleKeyMessage(message);
        case ShortcutResult::kNotHandled: break;
    }
    if (IsCommandChord(key) || (key.IsKeyChar() && !AcceptsCharacter(key))) {
        return CSystemControl::HandleKeyMessage(message);
    }
    if (key.IsKeyChar() && key.GetKeyCode().IsPrintable() && !HasRoom()) {
        PlayAlertBeep();
        return 0;
    }
    return PassKeyToNative(message);
}

bool CEditString::IsWindowKey(const CKeyboardMessage& message) const {
    const CKeyCode& key = message.GetKeyCode();
    if (message.IsKeyDown()) {
        return (windowKeys_.horizontalArrows && key.IsLeftOrRightArrow()) ||
               (windowKeys_.verticalArrows && key.IsUpOrDownArrow()) ||
               (HasEditOption(kEdit_IgnoreFKeys) && key.IsFunctionKey());
    }
    if (!message.IsKeyChar()) {
        return false;
    }
    const bool isReturn = key.character == '\r';
    return (windowKeys_.tab && key.character == '\t') || (windowKeys_.enter && key.IsEnter() && !isReturn) ||
           (windowKeys_.carriageReturn && isReturn) || (windowKeys_.escape && key.IsEscape()) ||
           (windowKeys_.refusedCharacters && !AcceptsCharacter(message));
}

bool CEditString::AcceptsCharacter(const CKeyboardMessage& message) const {
    return message.IsKeyChar();
}

CEditString::ShortcutResult CEditString::HandleEditShortcut(const CKeyboardMessage& message) {
    if (RunClipboardShortcut(message)) {
        return ShortcutResult::kHandled;
    }
    if (!IsCommitKey(message)) {
        return ShortcutResult::kNotHandled;
    }
    return Commit() && !SendCommand() ? ShortcutResult::kHandledAndPassOn : ShortcutResult::kHandled;
}

bool CEditString::RunClipboardShortcut(const CKeyboardMessage& message) {
    const auto isPressed = [&](EKey key, CModifierKeys modifiers) {
        return key != EKey::kNone && message.IsKeyShortcut(key, modifiers, ERepeats::kAccept);
    };
    const auto command = std::ranges::find_if(kEditCommands, [&](const EditCommand& each) {
        return isPressed(each.commandKey, CModifierKeys::kCommand) ||
               (!HasEditOption(kEdit_IgnoreFKeys) && isPressed(each.functionKey, {}));
    });
    if (command == kEditCommands.end()) {
        return false;
    }
    if (*command->id != kCommandPaste || CanPaste()) {
        (this->*command->run)();
    }
    return true;
}

// By its character only, or the key-down would commit a first time.
bool CEditString::IsCommitKey(const CKeyboardMessage& message) const {
    const bool breaksLine = message.GetCharacter() == '\r' && IsMultiLine() && !HasEditOption(kEdit_ReturnIsEnter);
    return message.IsKeyChar() && message.GetKeyCode().IsEnter() && !breaksLine;
}

bool CEditString::HandleCommand(const CCommandMessage& message) {
    if (!IsEditing()) {
        return false;
    }
    if (message.GetID() == kCommandUndo && CanUndo()) {
        Undo();
        return true;
    }
    const auto command =
        std::ranges::find(kEditCommands, message.GetID(), [](const EditCommand& each) { return *each.id; });
    if (command == kEditCommands.end()) {
        return false;
    }
    (this->*command->run)();
    return true;
}

bool CEditString::HandleMenu(const CMenuMessage& message) {
    if (!IsEditing()) {
        return false;
    }
    const CObjID id = message.GetID();
    std::optional<bool> enabled;
    if (id == kMenuEdit || id == kCommandSelectAll) {
        enabled = true;
    } else if ((id == kCommandUndo || id == kCommandRedo) && CanUndo()) {
        enabled = id == kCommandUndo;
    } else if (id == kCommandCut || id == kCommandClear || id == kCommandCopy) {
        enabled = HasSelection() && (IsWritable() || id == kCommandCopy);
    } else if (id == kCommandPaste) {
        enabled = CanPaste();
    }
    if (enabled) {
        message.EnableItem(*enabled);
    }
    return enabled.has_value();
}

bool CEditString::CanPaste() const {
    return IsWritable() && ::IsClipboardFormatAvailable(CF_TEXT) != FALSE;
}

void CEditString::Undo() {
    if (SendNativeMessage(EM_CANUNDO) != 0) {
        SendNativeMessage(EM_UNDO);
    }
}

void CEditString::Cut() {
    if (IsWritable() && HasSelection()) {
        SendNativeMessage(WM_CUT);
    }
}

void CEditString::Copy() {
    if (HasSelection()) {
        SendNativeMessage(WM_COPY);
    }
}

void CEditString::Paste() {
    if (IsWritable()) {
        SendNativeMessage(WM_PASTE);
    }
}

void CEditString::Clear() {
    if (IsWritable() && HasSelection()) {
        SendNativeMessage(WM_CLEAR);
    }
}

}  // namespace Welkin

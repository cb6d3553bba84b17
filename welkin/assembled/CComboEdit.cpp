/*
 * Forwards the text field's events and questions to the box that contains it. Typing, committing
 * and the end of editing each become a call on the box, which matches the text with its items and
 * sends the messages.
 */
#include "welkin/assembled/CComboEdit.h"

#include "welkin/assembled/CComboBox.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {

CComboEdit::CComboEdit(CComboBox& box, int maxCharacters)
    : CEditString(
          &box, {.frame = box.GetEditRect(), .binding = kBind_Sizeable, .id = kComboBoxEdit},
          {.font = box.GetFont(), .options = kEdit_NoFrame, .align = kAlign_Left, .maxCharacters = maxCharacters}),
      box_(box) {
    SetVerticalArrowsToWindow(true);
}

bool CComboEdit::Commit() {
    // While commits are suppressed the box is not asked, and the answer is true.
    return commitSuppressed_ || box_.EditCommitted();
}

void CComboEdit::EditingBegan() {
    box_.EditingBegan();
}

void CComboEdit::EditingEnded() {
    // The box takes over the final text before it hears that editing has ended.
    Commit();
    box_.EditingEnded();
}

void CComboEdit::TextChanged() {
    if (!changeSuppressed_) {
        box_.EditTextChanged();
    }
}

bool CComboEdit::SendCommand() {
    return box_.SendCommand();
}

bool CComboEdit::AcceptsCharacter(const CKeyboardMessage& message) const {
    return box_.AcceptsCharacter(message);
}

CEditString::ShortcutResult CComboEdit::HandleEditShortcut(const CKeyboardMessage& message) {
    const bool isArrow = message.IsKeyDown() && message.GetKeyCode().IsUpOrDownArrow();
    return isArrow ? ShortcutResult::kHandled : CEditString::HandleEditShortcut(message);
}

bool CComboEdit::RunEditKey(const CKeyboardMessage& message) {
    // The qualified call passes by the override above, which would claim Up and Down as handled.
    return message.IsKeyDown() && CEditString::HandleEditShortcut(message) != ShortcutResult::kNotHandled;
}

}  // namespace Welkin

// The text field inside an editable combo box. It reports to the box, never under its own ID.
#pragma once

#include "welkin/controls/text/CEditString.h"

namespace Welkin {

class CComboBox;

class CComboEdit : public CEditString {
public:
    using CEditString::ShortcutResult;

    // Fills the box's edit rectangle.
    CComboEdit(CComboBox& box, int maxCharacters);
    ~CComboEdit() override { CComboEdit::Dispose(); }

    // Carries out a key that cuts, copies, pastes or selects all. False for any other.
    bool RunEditKey(const CKeyboardMessage& message);

    // CEditString
    bool Commit() override;

protected:
    // CEditString
    void EditingBegan() override;
    void EditingEnded() override;
    void TextChanged() override;
    bool SendCommand() override;
    [[nodiscard]] bool AcceptsCharacter(const CKeyboardMessage& message) const override;
    ShortcutResult HandleEditShortcut(const CKeyboardMessage& message) override;

private:
    CComboBox& box_;
};

}  // namespace Welkin

// A key press, release or typed character, with the tests by which handlers recognise their keys.
#pragma once

#include "welkin/runtime/process/CMessage.h"

namespace Welkin {

// Whether a test also accepts the messages that a held key repeats.
enum class ERepeats { kRefuse, kAccept };

// The ID is one of kMessageKeyDown to kMessageSysKeyDeadChar.
class CKeyboardMessage : public Cloneable<CKeyboardMessage> {
public:
    // From a native key message, with the modifiers as of the message being handled.
    CKeyboardMessage(UINT message, WPARAM wParam, LPARAM lParam, bool repeated = false);
    explicit CKeyboardMessage(const MSG& message, bool repeated = false);
    // A key made up by code.
    CKeyboardMessage(CObjID id, CKeyCode key, CModifierKeys modifiers, bool repeated = false);

    [[nodiscard]] const CKeyCode& GetKeyCode() const { return key_; }
    [[nodiscard]] uint32_t GetVirtualKey() const { return key_.virtualKey; }
    [[nodiscard]] uint32_t GetCharacter() const { return key_.character; }
    [[nodiscard]] uint32_t GetRepeatCount() const { return repeatCount_; }
    [[nodiscard]] bool IsRepeated() const { return repeated_; }

    // Plain or system key-down.
    [[nodiscard]] bool IsKeyDown() const;
    // Plain or system character.
    [[nodiscard]] bool IsKeyChar() const;

    // Escape counts as a character only; Return both as key-down and as character.
    [[nodiscard]] bool IsEscapeKey() const;
    [[nodiscard]] bool IsReturnKey() const;
    // A plain character message of exactly this character.
    [[nodiscard]] bool IsChar(char32_t character) const;
    // A key-down of this key, whatever the modifiers.
    [[nodiscard]] bool IsKey(EKey key) const;
    [[nodiscard]] bool IsKeyShortcut(EKey key, CModifierKeys modifiers, ERepeats repeats = ERepeats::kRefuse) const;
    [[nodiscard]] bool MatchesShortcut(const KeyShortcut& shortcut, ERepeats repeats = ERepeats::kRefuse) const;

    // These three compare characters without regard to case and width. Only MatchesCharacter takes key-downs too.
    [[nodiscard]] bool IsCharShortcut(char32_t character, CModifierKeys modifiers,
                                      ERepeats repeats = ERepeats::kRefuse) const;
    [[nodiscard]] bool IsAltMnemonic(char32_t character) const;
    [[nodiscard]] bool MatchesCharacter(char32_t character, CModifierKeys modifiers,
                                        ERepeats repeats = ERepeats::kRefuse) const;

private:
    CKeyboardMessage(UINT message, WPARAM wParam, LPARAM lParam, double time, bool repeated);

    [[nodiscard]] bool MatchesChord(CModifierKeys modifiers, ERepeats repeats) const;

    CKeyCode key_;
    uint32_t repeatCount_ = 1;
    bool repeated_;
};

// CKeyboardMessage::IsKeyShortcut with the record's key and modifiers.
[[nodiscard]] bool MatchesKeyShortcut(const KeyShortcut& shortcut, const CKeyboardMessage& message, ERepeats repeats);

}  // namespace Welkin

#include "welkin/runtime/process/CKeyboardMessage.h"

#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {

namespace {

bool IsKeyMessage(UINT message) {
    return message >= WM_KEYDOWN && message <= WM_SYSDEADCHAR;
}

CObjID IdOfKeyMessage(UINT message) {
    const CObjID ids[] = {kMessageKeyDown,    kMessageKeyUp,    kMessageKeyChar,    kMessageKeyDeadChar,
                          kMessageSysKeyDown, kMessageSysKeyUp, kMessageSysKeyChar, kMessageSysKeyDeadChar};
    return IsKeyMessage(message) ? ids[message - WM_KEYDOWN] : CObjID();
}

uint32_t RepeatCountOf(UINT message, LPARAM lParam) {
    const bool counts = IsKeyMessage(message) && message != WM_KEYUP && message != WM_SYSKEYUP;
    return counts ? LOWORD(lParam) : 1;
}

bool IsSameCharacter(char32_t typed, char32_t wanted) {
    const CompareOptions options{.letterCase = LetterCase::Ignore, .useSystemLocale = typed >= ' '};
    return CUtf8String::FromCodePoint(typed).Compare(CUtf8String::FromCodePoint(wanted), options) == 0;
}

}  // namespace

CKeyboardMessage::CKeyboardMessage(UINT message, WPARAM wParam, LPARAM lParam, bool repeated)
    : CKeyboardMessage(message, wParam, lParam, GetTickSeconds(), repeated) {}

CKeyboardMessage::CKeyboardMessage(const MSG& message, bool repeated)
    : CKeyboardMessage(message.message, message.wParam, message.lParam, GetMessageTimeSeconds(message), repeated) {}

CKeyboardMessage::CKeyboardMessage(CObjID id, CKeyCode key, CModifierKeys modifiers, bool repeated)
    : Cloneable(modifiers, GetTickSeconds(), id), key_(key), repeated_(repeated) {}

CKeyboardMessage::CKeyboardMessage(UINT message, WPARAM wParam, LPARAM lParam, double time, bool repeated)
    : Cloneable(GetModifierState(true), time, IdOfKeyMessage(message)),
      key_(CKeyCode::FromKeyMessage(message, wParam, lParam)),
      repeatCount_(RepeatCountOf(message, lParam)),
      repeated_(repeated || repeatCount_ > 1) {}

bool CKeyboardMessage::IsKeyDown() const {
    return GetID() == kMessageKeyDown || GetID() == kMessageSysKeyDown;
}

bool CKeyboardMessage::IsKeyChar() const {
    return GetID() == kMessageKeyChar || GetID() == kMessageSysKeyChar;
}

bool CKeyboardMessage::IsEscapeKey() const {
    return GetID() == kMessageKeyChar && key_.IsEscape();
}

bool CKeyboardMessage::IsReturnKey() const {
    return (GetID() == kMessageKeyChar || GetID() == kMessageKeyDown) && key_.IsEnter();
}

bool CKeyboardMessage::IsChar(char32_t character) const {
    return GetID() == kMessageKeyChar && key_.character == character;
}

bool CKeyboardMessage::IsKey(EKey key) const {
    return IsKeyDown() && key_.virtualKey == KeyCodeToVirtualKey(key);
}

bool CKeyboardMessage::IsKeyShortcut(EKey key, CModifierKeys modifiers, ERepeats repeats) const {
    return IsKey(key) && MatchesChord(modifiers, repeats);
}

bool CKeyboardMessage::MatchesShortcut(const KeyShortcut& shortcut, ERepeats repeats) const {
    return shortcut.key != EKey::kNone && MatchesKeyShortcut(shortcut, *this, repeats);
}

bool CKeyboardMessage::IsCharShortcut(char32_t character, CModifierKeys modifiers, ERepeats repeats) const {
    return IsKeyChar() && MatchesCharacter(character, modifiers, repeats);
}

bool CKeyboardMessage::IsAltMnemonic(char32_t character) const {
    const CModifierKeys held = GetModifiers();
    return held.HasAlt() && !held.HasControl() && !held.HasCommand() && IsCharShortcut(character, held);
}

bool CKeyboardMessage::MatchesCharacter(char32_t character, CModifierKeys modifiers, ERepeats repeats) const {
    return (IsKeyChar() || IsKeyDown()) && MatchesChord(modifiers, repeats) &&
           IsSameCharacter(key_.character, character);
}

bool CKeyboardMessage::MatchesChord(CModifierKeys modifiers, ERepeats repeats) const {
    return (!repeated_ || repeats == ERepeats::kAccept) && CModifierKeys::SameChord(modifiers, GetModifiers());
}

bool MatchesKeyShortcut(const KeyShortcut& shortcut, const CKeyboardMessage& message, ERepeats repeats) {
    return message.IsKeyShortcut(shortcut.key, shortcut.modifiers, repeats);
}

}  // namespace Welkin

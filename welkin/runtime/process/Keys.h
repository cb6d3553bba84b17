// The three ways to name a key (framework key code, virtual key, character) and the state of the modifier keys.
#pragma once

#include <cstdint>

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

// The framework's key codes, in which shortcuts are written. Layout texts hold them as numbers. The digit and
// punctuation keys have a second code, named for the shifted character, that means the same physical key.
// clang-format off
enum class EKey : uint32_t {
    kNone = 0,
    kSpace = 1, kBackspace, kTab, kEnter,
    kA = 10, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM, kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
    k1 = 40, k2, k3, k4, k5, k6, k7, k8, k9, k0,
    kExclamation = 50, kAt, kHash, kDollar, kPercent, kCaret, kAmpersand, kAsterisk, kLeftParen, kRightParen,
    kGrave = 60, kMinus, kEquals, kLeftBracket, kRightBracket, kBackslash, kSemicolon, kQuote, kComma, kPeriod, kSlash,
    kTilde = 80, kUnderscore, kPlus, kLeftBrace, kRightBrace, kBar, kColon, kDoubleQuote, kLess, kGreater, kQuestion,
    kEscape = 99,
    kF1 = 100, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12, kPrintScreen, kScrollLock, kPause,
    kInsert = 130, kDelete, kHome, kEnd, kPageUp, kPageDown,
    kLeft = 140, kRight, kUp, kDown,
    kPad1 = 150, kPad2, kPad3, kPad4, kPad5, kPad6, kPad7, kPad8, kPad9, kPad0,
    kPadDecimal = 160, kPadPlus, kPadMinus, kPadMultiply, kPadDivide,
    kNumLock = 166, kPadEnter,
};
// clang-format on

inline constexpr uint32_t kNoVirtualKey = 255;

// kNoVirtualKey for a value that names no key.
[[nodiscard]] uint32_t KeyCodeToVirtualKey(EKey key);

// The modifier keys held, as one word of flags.
class CModifierKeys {
public:
    static constexpr uint32_t kControl = 1;
    static constexpr uint32_t kAlt = 2;
    static constexpr uint32_t kCommand = 4;  // The keyboard sets it together with kControl.
    static constexpr uint32_t kShift = 8;
    static constexpr uint32_t kCapsLock = 16;
    static constexpr uint32_t kSpace = 32;
    static constexpr uint32_t kExtra = 64;  // Set by windows for pen and wheel input; never read from the keyboard.

    constexpr CModifierKeys(uint32_t bits = 0) : bits_(bits) {}

    [[nodiscard]] constexpr uint32_t GetBits() const { return bits_; }
    [[nodiscard]] constexpr bool HasAny(uint32_t mask) const { return (bits_ & mask) != 0; }
    [[nodiscard]] constexpr bool HasControl() const { return HasAny(kControl); }
    [[nodiscard]] constexpr bool HasAlt() const { return HasAny(kAlt); }
    [[nodiscard]] constexpr bool HasCommand() const { return HasAny(kCommand); }
    [[nodiscard]] constexpr bool HasShift() const { return HasAny(kShift); }
    [[nodiscard]] constexpr bool HasCapsLock() const { return HasAny(kCapsLock); }
    [[nodiscard]] constexpr bool HasSpace() const { return HasAny(kSpace); }
    [[nodiscard]] constexpr bool HasExtra() const { return HasAny(kExtra); }

    constexpr void SetControl(bool on) { Set(kControl, on); }
    constexpr void SetAlt(bool on) { Set(kAlt, on); }
    constexpr void SetCommand(bool on) { Set(kCommand, on); }
    constexpr void SetShift(bool on) { Set(kShift, on); }
    constexpr void SetCapsLock(bool on) { Set(kCapsLock, on); }
    constexpr void SetSpace(bool on) { Set(kSpace, on); }
    constexpr void SetExtra(bool on) { Set(kExtra, on); }

    // Whether both agree in the keys that tell shortcuts apart: Alt, Command and Shift.
    [[nodiscard]] static constexpr bool SameChord(CModifierKeys a, CModifierKeys b) {
        return ((a.bits_ ^ b.bits_) & (kAlt | kCommand | kShift)) == 0;
    }

    constexpr bool operator==(const CModifierKeys&) const = default;

private:
    constexpr void Set(uint32_t mask, bool on) { bits_ = on ? bits_ | mask : bits_ & ~mask; }

    uint32_t bits_;
};

// Synchronous is the state as of the message being handled; otherwise it is the state at this instant.
[[nodiscard]] bool IsKeyPressed(uint32_t virtualKey, bool synchronous = false);
[[nodiscard]] CModifierKeys GetModifierState(bool synchronous);

// The key of a keyboard message.
struct CKeyCode {
    uint32_t virtualKey = 0;
    uint32_t character = 0;  // A UTF-16 code unit; 0 when the key gives none.

    // Both fields stay 0 for a message that is no key message.
    [[nodiscard]] static CKeyCode FromKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);

    [[nodiscard]] bool IsArrowKey() const { return IsLeftOrRightArrow() || IsUpOrDownArrow(); }
    [[nodiscard]] bool IsLeftOrRightArrow() const { return virtualKey == VK_LEFT || virtualKey == VK_RIGHT; }
    [[nodiscard]] bool IsUpOrDownArrow() const { return virtualKey == VK_UP || virtualKey == VK_DOWN; }
    [[nodiscard]] bool IsFunctionKey() const { return virtualKey >= VK_F1 && virtualKey <= VK_F12; }
    // These two leave out the Control chords that give the same characters: Ctrl+[, Ctrl+M and Ctrl+C.
    [[nodiscard]] bool IsEscape() const;
    [[nodiscard]] bool IsEnter() const;
    [[nodiscard]] bool IsControlCharacter() const { return character < ' ' || character == 0x7F; }
    [[nodiscard]] bool IsPrintable() const { return !IsControlCharacter(); }
    [[nodiscard]] bool IsDigit() const { return character >= '0' && character <= '9'; }
    // A full stop or the user's decimal separator.
    [[nodiscard]] bool IsDecimalPoint() const;
    [[nodiscard]] bool IsOperator() const;
    [[nodiscard]] bool IsParenthesis() const { return character == '(' || character == ')'; }
    [[nodiscard]] bool Equals(const CKeyCode& other) const {
        return virtualKey == other.virtualKey && character == other.character;
    }
};

// The key chord that chooses a menu item or presses a view.
struct KeyShortcut {
    EKey key = EKey::kNone;  // kNone: no shortcut.
    CModifierKeys modifiers;

    bool operator==(const KeyShortcut&) const = default;
};

}  // namespace Welkin

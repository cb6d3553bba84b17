#include "welkin/runtime/process/Keys.h"

#include <string_view>

#include "welkin/runtime/base/NumberText.h"

namespace Welkin {

namespace {

// Consecutive key codes with consecutive virtual keys.
struct KeyRun {
    EKey first;
    EKey last;
    uint32_t firstVirtualKey;
};

constexpr KeyRun Key(EKey key, uint32_t virtualKey) {
    return {key, key, virtualKey};
}

using enum EKey;

// clang-format off
constexpr KeyRun kKeyRuns[] = {
    Key(kSpace, VK_SPACE), Key(kBackspace, VK_BACK), Key(kTab, VK_TAB), Key(kEscape, VK_ESCAPE),
    Key(kEnter, VK_RETURN), Key(kPadEnter, VK_RETURN),
    {kA, kZ, 'A'},
    {k1, k9, '1'}, Key(k0, '0'),
    {kExclamation, kLeftParen, '1'}, Key(kRightParen, '0'),
    Key(kGrave, VK_OEM_3),        Key(kTilde, VK_OEM_3),
    Key(kMinus, VK_OEM_MINUS),    Key(kUnderscore, VK_OEM_MINUS),
    Key(kEquals, VK_OEM_PLUS),    Key(kPlus, VK_OEM_PLUS),
    Key(kLeftBracket, VK_OEM_4),  Key(kLeftBrace, VK_OEM_4),
    Key(kRightBracket, VK_OEM_6), Key(kRightBrace, VK_OEM_6),
    Key(kBackslash, VK_OEM_5),    Key(kBar, VK_OEM_5),
    Key(kSemicolon, VK_OEM_1),    Key(kColon, VK_OEM_1),
    Key(kQuote, VK_OEM_7),        Key(kDoubleQuote, VK_OEM_7),
    Key(kComma, VK_OEM_COMMA),    Key(kLess, VK_OEM_COMMA),
    Key(kPeriod, VK_OEM_PERIOD),  Key(kGreater, VK_OEM_PERIOD),
    Key(kSlash, VK_OEM_2),        Key(kQuestion, VK_OEM_2),
    {kF1, kF12, VK_F1}, Key(kPrintScreen, VK_SNAPSHOT), Key(kScrollLock, VK_SCROLL), Key(kPause, VK_PAUSE),
    Key(kInsert, VK_INSERT), Key(kDelete, VK_DELETE), Key(kHome, VK_HOME), Key(kEnd, VK_END),
    Key(kPageUp, VK_PRIOR), Key(kPageDown, VK_NEXT),
    Key(kLeft, VK_LEFT), Key(kRight, VK_RIGHT), Key(kUp, VK_UP), Key(kDown, VK_DOWN),
    {kPad1, kPad9, VK_NUMPAD1}, Key(kPad0, VK_NUMPAD0), Key(kPadDecimal, VK_DECIMAL), Key(kNumLock, VK_NUMLOCK),
    Key(kPadPlus, VK_ADD), Key(kPadMinus, VK_SUBTRACT), Key(kPadMultiply, VK_MULTIPLY), Key(kPadDivide, VK_DIVIDE),
};
// clang-format on

constexpr uint32_t kEscapeCharacter = 27;
constexpr uint32_t kEndOfTextCharacter = 3;  // What the number pad's Enter gives on some keyboards.

}  // namespace

uint32_t KeyCodeToVirtualKey(EKey key) {
    for (const KeyRun& run : kKeyRuns) {
        if (key >= run.first && key <= run.last) {
            return run.firstVirtualKey + (static_cast<uint32_t>(key) - static_cast<uint32_t>(run.first));
        }
    }
    return kNoVirtualKey;
}

bool IsKeyPressed(uint32_t virtualKey, bool synchronous) {
    const int key = static_cast<int>(virtualKey);
    return (synchronous ? ::GetKeyState(key) : ::GetAsyncKeyState(key)) < 0;
}

CModifierKeys GetModifierState(bool synchronous) {
    CModifierKeys keys;
    keys.SetControl(IsKeyPressed(VK_CONTROL, synchronous));
    keys.SetCommand(keys.HasControl());
    keys.SetAlt(IsKeyPressed(VK_MENU, synchronous));
    keys.SetShift(IsKeyPressed(VK_SHIFT, synchronous));
    keys.SetSpace(IsKeyPressed(VK_SPACE, synchronous));
    // Only the synchronous state has the toggle bit.
    const SHORT capsLock = ::GetKeyState(VK_CAPITAL);
    keys.SetCapsLock(capsLock < 0 || (capsLock & 1) != 0);
    return keys;
}

CKeyCode CKeyCode::FromKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto code = static_cast<uint32_t>(wParam);
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP: return {.virtualKey = code, .character = ::MapVirtualKeyW(code, MAPVK_VK_TO_CHAR)};
        case WM_CHAR:
        case WM_DEADCHAR:
        case WM_SYSCHAR:
        case WM_SYSDEADCHAR: {
            const UINT scanCode = LOBYTE(HIWORD(lParam));
            return {.virtualKey = ::MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK), .character = code};
        }
        default: return {};
    }
}

bool CKeyCode::IsEscape() const {
    return character == kEscapeCharacter && virtualKey != VK_OEM_4;
}

bool CKeyCode::IsEnter() const {
    return (character == '\r' && virtualKey != 'M') || (character == kEndOfTextCharacter && virtualKey != 'C');
}

bool CKeyCode::IsDecimalPoint() const {
    return character == '.' || character == GetDecimalSeparator();
}

bool CKeyCode::IsOperator() const {
    return std::u32string_view(U"*+-/").find(character) != std::u32string_view::npos;
}

}  // namespace Welkin

/*
 * Checks how native key messages and stored key codes become framework key events, and how those
 * are matched against shortcuts and menu mnemonics. Most tests build a message directly from a
 * virtual key, a character and modifier bits. One reads them from native parameters, and another
 * sets the thread's keyboard state for a moment.
 */
#include "welkin/runtime/process/CKeyboardMessage.h"

#include <gtest/gtest.h>

#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {
namespace {

// Holding Control sets both bits, so key presses in these tests carry the pair.
constexpr uint32_t kControl = CModifierKeys::kControl | CModifierKeys::kCommand;

TEST(KeysTest, StoredKeyCodesMapToTheirVirtualKeys) {
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 255},   {4, 13},   {5, 255},   {35, 90},   {36, 255},  {48, 57},  {49, 48},  {58, 57},  {59, 48},
        {70, 191},  {82, 187}, {90, 191},  {99, 27},   {111, 123}, {114, 19}, {135, 34}, {141, 39}, {142, 38},
        {158, 105}, {159, 96}, {164, 111}, {165, 255}, {166, 144}, {167, 13}, {168, 255}};
    for (const auto& [code, virtualKey] : cases) {
        EXPECT_EQ(KeyCodeToVirtualKey(static_cast<EKey>(code)), virtualKey) << code;
    }
}

TEST(KeysTest, ControlBringsCommandAndCapsLockCountsWhenToggled) {
    BYTE saved[256] = {};
    ::GetKeyboardState(saved);
    // The keyboard state belongs to the thread, so a Control key left down here would leak into
    // later tests.
    const ScopeExit restore([&] { ::SetKeyboardState(saved); });
    BYTE state[256] = {};
    // The high bit means that a key is down, the low bit that it is toggled on. Caps Lock
    // therefore counts here without being held.
    state[VK_CONTROL] = 0x80;
    state[VK_CAPITAL] = 1;
    ::SetKeyboardState(state);

    // With true the held Control key is reported; with false it is left out, while Caps Lock
    // stays.
    EXPECT_EQ(GetModifierState(true).GetBits(), kControl | CModifierKeys::kCapsLock);
    EXPECT_EQ(GetModifierState(false).GetBits(), CModifierKeys::kCapsLock);
}

TEST(KeysTest, ControlChordsAreNeitherEscapeNorEnter) {
    EXPECT_TRUE((CKeyCode{VK_ESCAPE, 27}.IsEscape()));
    // Control with a letter or bracket types a control character: Ctrl+[ gives 27, Ctrl+M gives 13
    // and Ctrl+C gives 3. The character alone cannot tell these from the real keys, so the virtual
    // key has to decide.
    EXPECT_FALSE((CKeyCode{VK_OEM_4, 27}.IsEscape()));
    EXPECT_TRUE((CKeyCode{VK_RETURN, 13}.IsEnter()));
    EXPECT_FALSE((CKeyCode{'M', 13}.IsEnter()));
    EXPECT_FALSE((CKeyCode{'C', 3}.IsEnter()));
}

TEST(CKeyboardMessageTest, ReadsKindKeyAndRepeatsFromTheNativeMessage) {
    // The low 16 bits of the last argument hold the repeat count, here 3. A release with the same
    // bits is not taken as repeated.
    const CKeyboardMessage held(WM_KEYDOWN, VK_RETURN, 3);
    EXPECT_TRUE(held.IsReturnKey());
    EXPECT_EQ(held.GetRepeatCount(), 3u);
    EXPECT_TRUE(held.IsRepeated());

    const CKeyboardMessage released(WM_KEYUP, VK_RETURN, 3);
    EXPECT_EQ(released.GetID(), kMessageKeyUp);
    EXPECT_FALSE(released.IsReturnKey());
    EXPECT_FALSE(released.IsRepeated());

    // A character message carries no virtual key, so it has to be worked out from the scan code in
    // the high word.
    const CKeyboardMessage typed(WM_SYSCHAR, 'q', MAKELPARAM(1, ::MapVirtualKeyW('Q', MAPVK_VK_TO_VSC)));
    EXPECT_EQ(typed.GetID(), kMessageSysKeyChar);
    EXPECT_TRUE(typed.GetKeyCode().Equals({'Q', 'q'}));
}

TEST(CKeyboardMessageTest, ShortcutsNeedTheSameChordAndRefuseRepeatsUnlessAsked) {
    // The shortcut names kCommand alone, yet a press with the kControl bit as well matches it.
    // Caps Lock is ignored too, whereas Shift makes a different chord.
    const KeyShortcut undo{EKey::kZ, CModifierKeys::kCommand};
    const auto press = [](uint32_t modifiers, bool repeated = false) {
        return CKeyboardMessage(kMessageKeyDown, {'Z', 'Z'}, modifiers, repeated);
    };
    EXPECT_TRUE(press(kControl | CModifierKeys::kCapsLock).MatchesShortcut(undo));
    EXPECT_FALSE(press(kControl | CModifierKeys::kShift).MatchesShortcut(undo));
    EXPECT_FALSE(press(kControl, true).MatchesShortcut(undo));
    EXPECT_TRUE(press(kControl, true).MatchesShortcut(undo, ERepeats::kAccept));
    // An empty shortcut must not match a message without key and modifiers, although the two look
    // equal.
    EXPECT_FALSE(CKeyboardMessage(kMessageKeyDown, {kNoVirtualKey, 0}, {}).MatchesShortcut({}));
}

TEST(CKeyboardMessageTest, MnemonicsIgnoreCaseButNotAccentsOrAltGr) {
    const auto type = [](char32_t character, uint32_t modifiers) {
        return CKeyboardMessage(kMessageSysKeyChar, {0, character}, modifiers);
    };
    EXPECT_TRUE(type(U'\u00e9', CModifierKeys::kAlt).IsAltMnemonic(U'\u00c9'));
    EXPECT_FALSE(type(U'\u00e9', CModifierKeys::kAlt).IsAltMnemonic('E'));
    // Windows reports AltGr as Control and Alt together, so that pair is typing and not a
    // mnemonic.
    EXPECT_FALSE(type('e', CModifierKeys::kAlt | kControl).IsAltMnemonic('E'));
    EXPECT_FALSE(type('e', 0).IsAltMnemonic('E'));
}

TEST(CKeyboardMessageTest, ControlCharactersMatchOnlyThemselves) {
    const CKeyboardMessage backspace(kMessageKeyChar, {VK_BACK, 8}, {});
    EXPECT_TRUE(backspace.IsCharShortcut(8, {}));
    EXPECT_FALSE(backspace.IsCharShortcut(27, {}));
    // An item without a character must not be set off by a control character.
    EXPECT_FALSE(backspace.IsCharShortcut(0, {}));
}

}  // namespace
}  // namespace Welkin

#include "welkin/views/interaction/KeyShortcutText.h"

#include <string_view>

namespace Welkin {

namespace {

// Consecutive key codes that are each named by one character.
struct CharacterRun {
    EKey first;
    std::string_view characters;
};

constexpr CharacterRun kCharacterRuns[] = {
    {EKey::kA, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {EKey::k1, "1234567890!@#$%^&*()`-=[]\\;',./"},
    {EKey::kTilde, "~_+{}|:\"<>?"},
    {EKey::kPad1, "1234567890.+-*/="},
};

struct NamedKey {
    EKey key;
    const char* name;
};

constexpr NamedKey kNamedKeys[] = {
    {EKey::kSpace, "$$$/Welkin/KeyCommand/Space=Space"},
    {EKey::kBackspace, "$$$/Welkin/KeyCommand/Backspace=Delete"},
    {EKey::kTab, "$$$/Welkin/KeyCommand/Tab=Tab"},
    {EKey::kEnter, "$$$/Welkin/KeyCommand/Enter=Enter"},
    {EKey::kEscape, "$$$/Welkin/KeyCommand/Escape=Esc"},
    {EKey::kF1, "$$$/Welkin/KeyCommand/F1=F1"},
    {EKey::kF2, "$$$/Welkin/KeyCommand/F2=F2"},
    {EKey::kF3, "$$$/Welkin/KeyCommand/F3=F3"},
    {EKey::kF4, "$$$/Welkin/KeyCommand/F4=F4"},
    {EKey::kF5, "$$$/Welkin/KeyCommand/F5=F5"},
    {EKey::kF6, "$$$/Welkin/KeyCommand/F6=F6"},
    {EKey::kF7, "$$$/Welkin/KeyCommand/F7=F7"},
    {EKey::kF8, "$$$/Welkin/KeyCommand/F8=F8"},
    {EKey::kF9, "$$$/Welkin/KeyCommand/F9=F9"},
    {EKey::kF10, "$$$/Welkin/KeyCommand/F10=F10"},
    {EKey::kF11, "$$$/Welkin/KeyCommand/F11=F11"},
    {EKey::kF12, "$$$/Welkin/KeyCommand/F12=F12"},
    {EKey::kPrintScreen, "$$$/Welkin/KeyCommand/PrintScreen=Print Screen"},
    {EKey::kScrollLock, "$$$/Welkin/KeyCommand/ScrollLock=Scroll Lock"},
    {EKey::kPause, "$$$/Welkin/KeyCommand/Pause=Pause"},
    {EKey::kInsert, "$$$/Welkin/KeyCommand/Insert=Insert"},
    {EKey::kDelete, "$$$/Welkin/KeyCommand/Delete=Del"},
    {EKey::kHome, "$$$/Welkin/KeyCommand/Home=Home"},
    {EKey::kEnd, "$$$/Welkin/KeyCommand/End=End"},
    {EKey::kPageUp, "$$$/Welkin/KeyCommand/PageUp=Page Up"},
    {EKey::kPageDown, "$$$/Welkin/KeyCommand/PageDown=Page Down"},
    {EKey::kLeft, "$$$/Welkin/KeyCommand/Left=Left Arrow"},
    {EKey::kRight, "$$$/Welkin/KeyCommand/Right=Right Arrow"},
    {EKey::kUp, "$$$/Welkin/KeyCommand/Up=Up Arrow"},
    {EKey::kDown, "$$$/Welkin/KeyCommand/Down=Down Arrow"},
    {EKey::kNumLock, "$$$/Welkin/KeyCommand/NumLock=Num Lock"},
    {EKey::kPadEnter, "$$$/Welkin/KeyCommand/PadEnter=Num Enter"},
};

// By [Shift][Alt][Command].
constexpr const char* kModifierTemplates[2][2][2] = {
    {{"$$$/Welkin/KeyCommand/ModXXX=^0", "$$$/Welkin/KeyCommand/ModXXC=Ctrl+^0"},
     {"$$$/Welkin/KeyCommand/ModXAX=Alt+^0", "$$$/Welkin/KeyCommand/ModXAC=Ctrl+Alt+^0"}},
    {{"$$$/Welkin/KeyCommand/ModSXX=Shift+^0", "$$$/Welkin/KeyCommand/ModSXC=Ctrl+Shift+^0"},
     {"$$$/Welkin/KeyCommand/ModSAX=Shift+Alt+^0", "$$$/Welkin/KeyCommand/ModSAC=Ctrl+Shift+Alt+^0"}},
};

CUtf8String GetKeyName(EKey key) {
    for (const auto& [first, characters] : kCharacterRuns) {
        const std::uint32_t index = static_cast<std::uint32_t>(key) - static_cast<std::uint32_t>(first);
        if (key >= first && index < characters.size()) {
            return CUtf8String(characters.substr(index, 1));
        }
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) {
            return named.name;
        }
    }
    return {};
}

}  // namespace

CUtf8String GetKeyShortcutText(const KeyShortcut& shortcut) {
    const CUtf8String name = GetKeyName(shortcut.key);
    if (name.IsEmpty()) {
        return {};
    }
    const CModifierKeys held = shortcut.modifiers;
    CUtf8String text = kModifierTemplates[held.HasShift()][held.HasAlt()][held.HasCommand()];
    text.ReplaceParameter(0, name);
    return text;
}

}  // namespace Welkin

/*
 * Builds a menu from one table of scroll commands and maps the chosen item back to its scroll
 * code. IdOf derives an item's ID from its place in the table, both when the items are made and
 * when the choice is looked up, so the two cannot drift apart.
 */
#include "welkin/controls/scrollbars/CScrollContextMenu.h"

#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/interaction/CTextItem.h"

namespace Welkin {
namespace {

struct ScrollCommand {
    const char* text;
    std::uint16_t code;
    bool beginsGroup = false;
};

constexpr ScrollCommand kCommands[] = {
    {"$$$/Welkin/Scrollbar/ScrollHere=Scroll Here", SB_THUMBPOSITION},
    {"$$$/Welkin/Scrollbar/Top=Top", SB_TOP, true},
    {"$$$/Welkin/Scrollbar/Bottom=Bottom", SB_BOTTOM},
    {"$$$/Welkin/Scrollbar/PageUp=Page Up", SB_PAGEUP, true},
    {"$$$/Welkin/Scrollbar/PageDown=Page Down", SB_PAGEDOWN},
    {"$$$/Welkin/Scrollbar/ScrollUp=Scroll Up", SB_LINEUP, true},
    {"$$$/Welkin/Scrollbar/ScrollDown=Scroll Down", SB_LINEDOWN},
};

// The command must be an element of kCommands itself, not a copy, because its address gives the
// index. The first entry takes number 1, the last number 7.
CObjID IdOf(const ScrollCommand& command) {
    return kScrollbarCommands[static_cast<std::uint32_t>(&command - kCommands) + 1];
}

}  // namespace

CScrollContextMenu::CScrollContextMenu() : CMenu(kScrollbarContextMenu, kMenu_DefaultEnabled) {
    for (const ScrollCommand& command : kCommands) {
        if (command.beginsGroup) {
            MakeMenuItem<CSeparatorItem>(*this);
        }
        MakeMenuItem<CCommandItem>(*this, command.text, IdOf(command), kMenu_Enabled);
    }
}

std::optional<std::uint16_t> CScrollContextMenu::AskScrollCode(HWND owner, POINT at) const {
    // TPM_RETURNCMD makes the call wait and return the chosen ID instead of posting a command to
    // the owner. A dismissed menu returns 0; a number that matches no entry gives nullopt.
    const int chosen = ::TrackPopupMenuEx(GetNativeMenu(), TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, owner, nullptr);
    const auto* command = std::ranges::find(kCommands, CObjID::FromValue(static_cast<std::uint32_t>(chosen)), IdOf);
    return command != std::end(kCommands) ? std::optional(command->code) : std::nullopt;
}

}  // namespace Welkin

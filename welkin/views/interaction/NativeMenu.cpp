#include "welkin/views/interaction/NativeMenu.h"

#include <string>

namespace Welkin {

namespace {

constexpr BOOL kByPosition = TRUE;

}  // namespace

void InsertNativeMenuEntry(HMENU menu, std::uint32_t position, const NativeMenuEntry& entry) {
    std::wstring text = entry.text.ToWString();
    const MENUITEMINFOW info{
        .cbSize = sizeof(info),
        .fMask = MIIM_STATE | MIIM_ID | MIIM_TYPE | (entry.submenu != nullptr ? UINT{MIIM_SUBMENU} : 0),
        .fType = MFT_STRING,
        .fState = (entry.enabled ? 0 : UINT{MFS_GRAYED}) | (entry.checked ? UINT{MFS_CHECKED} : 0),
        .wID = entry.id.Value(),
        .hSubMenu = entry.submenu,
        .dwTypeData = text.data()};
    ::InsertMenuItemW(menu, position, kByPosition, &info);
}

void InsertNativeMenuSeparator(HMENU menu, std::uint32_t position) {
    const MENUITEMINFOW info{.cbSize = sizeof(info), .fMask = MIIM_TYPE, .fType = MFT_SEPARATOR};
    ::InsertMenuItemW(menu, position, kByPosition, &info);
}

void SetNativeMenuState(HMENU menu, std::uint32_t position, UINT bits, bool on) {
    MENUITEMINFOW info{.cbSize = sizeof(info), .fMask = MIIM_STATE};
    if (::GetMenuItemInfoW(menu, position, kByPosition, &info)) {
        info.fState = on ? info.fState | bits : info.fState & ~bits;
        ::SetMenuItemInfoW(menu, position, kByPosition, &info);
    }
}

void SetNativeMenuText(HMENU menu, std::uint32_t position, const CUtf8String& text) {
    std::wstring wide = text.ToWString();
    const MENUITEMINFOW info{
        .cbSize = sizeof(info), .fMask = MIIM_TYPE, .fType = MFT_STRING, .dwTypeData = wide.data()};
    ::SetMenuItemInfoW(menu, position, kByPosition, &info);
}

}  // namespace Welkin

/*
 * Keeps a list of menus and a native menu bar in step, so that the menu at an index in menus_ has
 * the native entry at that index. Insertions, removals and changes of title or state are made in
 * both, and then the window, if there is one, redraws its bar. Commands and shortcuts are offered
 * to the menus in order until one answers.
 */
#include "welkin/views/interaction/CMenuBar.h"

#include <algorithm>

#include "welkin/runtime/base/CException.h"
#include "welkin/views/interaction/NativeMenu.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

CMenuBar::CMenuBar(CMessenger* target) : target_(target), handle_(::CreateMenu()) {
    ThrowOutOfMemoryIfNull(handle_.Get());
}

CMenuBar::~CMenuBar() {
    // Takes the menus out while handle_ still exists. Destroying a native menu also destroys the
    // submenus in it, whose handles belong to the CMenu objects.
    Dispose();
}

CMessenger* CMenuBar::GetTarget() const {
    return target_ != nullptr ? target_ : GetCurrentTarget();
}

void CMenuBar::DetachFromWindow() {
    // window_ is cleared before the call, so a call back into this method finds nothing left to
    // do.
    if (CWindow* window = std::exchange(window_, nullptr)) {
        window->RemoveMenuBar();
    }
}

void CMenuBar::InsertMenu(std::size_t index, CMenu* menu) {
    if (menu == nullptr) {
        return;
    }
    // Comes before the index is clamped, because the menu may leave this very bar. Appending the
    // first of three menus again asks for index 3, but two remain, so it lands at 2.
    menu->Detach();
    const auto position = static_cast<std::uint32_t>(std::min(index, menus_.size()));
    menus_.insert(menus_.begin() + position, menu);
    menu->bar_ = this;
    InsertNativeMenuEntry(
        GetNativeMenu(), position,
        {.id = menu->GetID(), .text = menu->GetText(), .enabled = menu->IsEnabled(), .submenu = menu->GetNativeMenu()});
    Redraw();
}

CMenu* CMenuBar::RemoveMenuAt(std::size_t index) {
    // IndexOf answers the size for a menu that is not here, so RemoveMenu also ends at this test.
    if (index >= menus_.size()) {
        return nullptr;
    }
    CMenu* menu = menus_[index];
    std::erase(menus_, menu);
    menu->bar_ = nullptr;
    ::RemoveMenu(GetNativeMenu(), static_cast<UINT>(index), MF_BYPOSITION);
    Redraw();
    return menu;
}

void CMenuBar::RemoveAllMenus() {
    while (!menus_.empty()) {
        RemoveMenu(menus_.back());
    }
}

void CMenuBar::DeleteMenus() {
    while (!menus_.empty()) {
        // The menu is out of the bar before it is deleted, so its destructor does not come back to
        // the bar.
        delete RemoveMenu(menus_.back());
    }
}

void CMenuBar::Clear() {
    DetachFromWindow();
    RemoveAllMenus();
}

void CMenuBar::Dispose() {
    DetachFromWindow();
    DeleteMenus();
}

void CMenuBar::UpdateMenuTitle(const CMenu& menu) {
    if (menu.GetMenuBar() == this) {
        SetNativeMenuText(GetNativeMenu(), IndexOf(&menu), menu.GetText());
        Redraw();
    }
}

void CMenuBar::UpdateMenuEnabled(const CMenu& menu) {
    if (menu.GetMenuBar() == this) {
        SetNativeMenuState(GetNativeMenu(), IndexOf(&menu), MFS_GRAYED, !menu.IsEnabled());
        Redraw();
    }
}

CMenuItem* CMenuBar::FindItemById(CObjID id) const {
    return FirstMenuAnswer(menus_, [id](CMenu& menu) { return menu.FindItemById(id); });
}

CMenu* CMenuBar::FindMenuById(CObjID id) const {
    return FirstMenuAnswer(menus_, [id](CMenu& menu) { return menu.FindMenuById(id); });
}

void CMenuBar::Refresh() {
    for (CMenu* menu : menus_) {
        menu->Refresh();
    }
}

void CMenuBar::PrepareForDisplay(MenuUpdateOptions options) {
    if (CMessenger* target = GetTarget(); target != nullptr && !options.menusOnly) {
        // A null menu stands for the bar as a whole. The menus then send their own notices from
        // PrepareForDisplay.
        target->NotifyUpward(nullptr, options.shortcutsOnly);
    }
    // By index, because a handler may add menus.
    for (std::size_t index = 0; index < menus_.size(); ++index) {
        menus_[index]->PrepareForDisplay(options);
    }
}

bool CMenuBar::HandleKeyShortcut(const CKeyboardMessage& key) {
    return FirstMenuAnswer(menus_, [&](CMenu& menu) { return menu.HandleKeyShortcut(key); });
}

bool CMenuBar::ChooseItem(std::uint32_t commandId, CModifierKeys modifiers, double time) {
    CMenuItem* item = FindItemById(CObjID::FromValue(commandId));
    if (item == nullptr) {
        return false;
    }
    // The answer of Choose is dropped: true means that the ID belongs to an item here, not that
    // something handled it.
    item->Choose(CMenuChoice(*item, modifiers, time));
    return true;
}

std::uint32_t CMenuBar::IndexOf(const CMenu* menu) const {
    return static_cast<std::uint32_t>(std::ranges::find(menus_, menu) - menus_.begin());
}

void CMenuBar::Redraw() {
    if (window_ != nullptr) {
        // The system does not repaint a changed menu bar by itself.
        window_->DrawMenuBar();
    }
}

}  // namespace Welkin

/*
 * Keeps the item tree and the native entries in step by working out positions when they are
 * needed, not storing them. A position is found by climbing through the parents to the menu, which
 * starts at 0, and adding up the entries that come before at each level. Inserting therefore links
 * an item into the tree before its entries are made, and removing takes the entries out before the
 * link is cut. Walks over a group hand a running position from child to child.
 */
#include "welkin/views/interaction/CMenuItem.h"

#include <algorithm>
#include <ranges>

namespace Welkin {

CMenuChoice::CMenuChoice(CMenuItem& chosen, CModifierKeys keys, double seconds)
    : item(&chosen), menu(chosen.GetMenu()), modifiers(keys), time(seconds) {}

std::size_t CMenuItem::GetIndexInParent() const {
    return parent_ != nullptr ? parent_->IndexOfItem(this) : 0;
}

CMessenger* CMenuItem::GetTarget() {
    return parent_ != nullptr ? parent_->GetTarget() : nullptr;
}

void CMenuItem::Detach() {
    if (parent_ != nullptr) {
        parent_->RemoveItem(this);
    }
}

CMenu* CMenuItem::GetMenu() {
    return parent_ != nullptr ? parent_->GetMenu() : nullptr;
}

std::uint32_t CMenuItem::GetPositionInMenu() const {
    return parent_ != nullptr ? parent_->PositionOfChild(this) : 0;
}

std::optional<MenuPlace> CMenuItem::GetMenuAndPosition() {
    CMenu* menu = GetMenu();
    return menu != nullptr ? std::optional(MenuPlace{menu, GetPositionInMenu()}) : std::nullopt;
}

CMenuItem* CMenuItem::FindItemAtPosition(std::uint32_t position) {
    std::uint32_t counter = GetPositionInMenu();
    return FindItemByNativeIndex(position, counter);
}

// Does nothing for an item outside a menu.
void CMenuItem::PrepareForDisplay(MenuUpdateOptions options) {
    const auto place = GetMenuAndPosition();
    if (!place) {
        return;
    }
    if (CMessenger* target = GetTarget()) {
        UpdateFromTarget(*target, *place->menu, place->position, options);
    } else {
        UpdateInMenu(*place->menu, place->position);
    }
}

void CMenuItem::Install() {
    if (const auto place = GetMenuAndPosition()) {
        InsertIntoMenu(*place->menu, place->position);
    }
}

void CMenuItem::Uninstall() {
    if (const auto place = GetMenuAndPosition()) {
        // Removal works backwards, so it is given the position after the last entry: an item at 4
        // with 3 entries passes 7.
        RemoveFromMenu(*place->menu, place->position + CountNativeItems());
    }
}

CGroupItem::CGroupItem(CGroupItem* parent, CObjID id) : CMenuItem(id) {
    if (parent != nullptr) {
        parent->AddItem(this);
    }
}

CGroupItem::~CGroupItem() {
    // Overrides of derived classes no longer apply here, so a class that needs its own, as CMenu
    // does, calls Dispose in its destructor. This second call then finds nothing to do.
    Dispose();
}

void CGroupItem::InsertItemAt(std::size_t index, CMenuItem* item) {
    if (item == nullptr) {
        return;
    }
    // Comes before the index is clamped, because the item may leave this same group and shorten
    // the list.
    item->Detach();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
    item->SetParent(this);
    // Needs both steps above: the place is found through the parent and from the item's index in
    // its list. If the group is not in a menu yet, nothing happens, and InsertIntoMenu makes the
    // entries when the group enters one.
    item->Install();
}

CMenuItem* CGroupItem::RemoveItemAt(std::size_t index) {
    if (index >= items_.size()) {
        return nullptr;
    }
    CMenuItem* item = items_[index];
    // Comes first, because the item's place can be found only while it has its parent and is still
    // in the list.
    item->Uninstall();
    item->SetParent(nullptr);
    std::erase(items_, item);
    return item;
}

void CGroupItem::RemoveAllItems() {
    while (!items_.empty()) {
        RemoveItemAt(items_.size() - 1);
    }
}

void CGroupItem::DeleteAllItems() {
    while (!items_.empty()) {
        DeleteItemAt(items_.size() - 1);
    }
}

void CGroupItem::Clear() {
    Detach();
    RemoveAllItems();
}

void CGroupItem::Dispose() {
    // For a plain group this takes out the entries of all children in one walk, so deleting them
    // afterwards finds no menu to change. A CMenu is its own menu, and its entries go one by one.
    Detach();
    DeleteAllItems();
}

std::size_t CGroupItem::IndexOfItem(const CMenuItem* item) const {
    return static_cast<std::size_t>(std::ranges::find(items_, item) - items_.begin());
}

// Adds up the entries before the child. With children of 1, 3 and 1 entries, the third has offset
// 4. Null matches no child and gives the total, 5, which is how CountNativeItems uses it.
std::uint32_t CGroupItem::NativeOffsetOf(const CMenuItem* child) const {
    std::uint32_t offset = 0;
    for (std::size_t index = 0; index < items_.size() && items_[index] != child; ++index) {
        offset += items_[index]->CountNativeItems();
    }
    return offset;
}

std::uint32_t CGroupItem::PositionOfChild(const CMenuItem* child) const {
    return GetPositionInMenu() + NativeOffsetOf(child);
}

CMenu* CGroupItem::FindMenuById(CObjID id) {
    return FirstMenuAnswer(items_, [id](CMenuItem& item) { return item.FindMenuById(id); });
}

CMenuItem* CGroupItem::FindItemById(CObjID id) {
    if (CMenuItem* self = CMenuItem::FindItemById(id)) {
        return self;
    }
    return FirstMenuAnswer(items_, [id](CMenuItem& item) { return item.FindItemById(id); });
}

CMenuItem* CGroupItem::FindItemByNativeIndex(std::uint32_t index, std::uint32_t& counter) {
    // The counter is shared, not reset for each child, so it runs on through nested groups.
    return FirstMenuAnswer(items_, [&](CMenuItem& item) { return item.FindItemByNativeIndex(index, counter); });
}

void CGroupItem::Refresh() {
    for (CMenuItem* item : items_) {
        item->Refresh();
    }
}

bool CGroupItem::HandleKeyShortcut(const CKeyboardMessage& key) {
    return FirstMenuAnswer(items_, [&](CMenuItem& item) { return item.HandleKeyShortcut(key); });
}

std::uint32_t CGroupItem::InsertIntoMenu(CMenu& menu, std::uint32_t position) {
    for (CMenuItem* item : items_) {
        position = item->InsertIntoMenu(menu, position);
    }
    return position;
}

std::uint32_t CGroupItem::UpdateInMenu(CMenu& menu, std::uint32_t position) {
    for (CMenuItem* item : items_) {
        position = item->UpdateInMenu(menu, position);
    }
    return position;
}

std::uint32_t CGroupItem::UpdateFromTarget(CMessenger& target, CMenu& menu, std::uint32_t position,
                                           MenuUpdateOptions options) {
    if (options.menusOnly) {
        // Skipped entries still count, or whatever follows the group would get a wrong position.
        return position + CountNativeItems();
    }
    // By index, because a handler may add items.
    for (std::size_t index = 0; index < items_.size(); ++index) {
        position = items_[index]->UpdateFromTarget(target, menu, position, options);
    }
    return position;
}

std::uint32_t CGroupItem::RemoveFromMenu(CMenu& menu, std::uint32_t end) {
    // From last to first, so that taking an entry out does not shift those still to go. With three
    // single entries at 4 to 6, `end` goes from 7 to 4, the group's first position.
    for (CMenuItem* item : items_ | std::views::reverse) {
        end = item->RemoveFromMenu(menu, end);
    }
    return end;
}

}  // namespace Welkin

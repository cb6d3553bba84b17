#include "welkin/views/interaction/CTextItem.h"

#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/CMessenger.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/interaction/CMenu.h"
#include "welkin/views/interaction/KeyShortcutText.h"
#include "welkin/views/interaction/NativeMenu.h"

namespace Welkin {

CSoloItem::~CSoloItem() {
    CMenuItem::Detach();
}

CMenuItem* CSoloItem::FindItemByNativeIndex(std::uint32_t index, std::uint32_t& counter) {
    return counter++ == index ? this : nullptr;
}

std::uint32_t CSoloItem::RemoveFromMenu(CMenu& menu, std::uint32_t end) {
    ::RemoveMenu(menu.GetNativeMenu(), end - 1, MF_BYPOSITION);
    return end - 1;
}

CSeparatorItem::CSeparatorItem(CGroupItem* parent) : CSoloItem(CObjID()) {
    if (parent != nullptr) {
        parent->AddItem(this);
    }
}

std::uint32_t CSeparatorItem::InsertIntoMenu(CMenu& menu, std::uint32_t position) {
    InsertNativeMenuSeparator(menu.GetNativeMenu(), position);
    return position + 1;
}

CTextItem::CTextItem(CGroupItem* parent, const CUtf8String& text, KeyShortcut shortcut, CObjID id,
                     MenuItemOptions options)
    : CSoloItem(id), state_(options), baseText_(Localized(text)), text_(baseText_), shortcut_(shortcut) {
    if (parent != nullptr) {
        parent->AddItem(this);
    }
}

void CTextItem::SetKeyShortcut(KeyShortcut shortcut, CMenu* menu, std::uint32_t position) {
    if (std::exchange(shortcut_, shortcut) != shortcut) {
        WriteEntryText(menu, position);
    }
}

void CTextItem::SetBaseText(const CUtf8String& text) {
    baseText_ = Localized(text);
}

void CTextItem::SetEnabled(bool enabled, CMenu* menu, std::uint32_t position) {
    answered_.enabled = true;
    if (enabled == Has(kMenu_Enabled)) {
        return;
    }
    Set(kMenu_Enabled, enabled);
    if (const auto place = Locate(menu, position)) {
        place->menu->SetNativeItemEnabled(place->position, enabled);
    }
}

void CTextItem::SetChecked(bool checked, CMenu* menu, std::uint32_t position) {
    answered_.checked = true;
    if (checked == Has(kMenu_Checked)) {
        return;
    }
    Set(kMenu_Checked, checked);
    if (const auto place = Locate(menu, position)) {
        place->menu->SetNativeItemChecked(place->position, checked);
    }
}

void CTextItem::SetText(const CUtf8String& text, CMenu* menu, std::uint32_t position) {
    answered_.text = true;
    const CUtf8String localized = Localized(text);
    if (std::exchange(text_, localized) != localized) {
        WriteEntryText(menu, position);
    }
}

bool CTextItem::HandleKeyShortcut(const CKeyboardMessage& key) {
    if (!IsEnabled() || !key.MatchesShortcut(shortcut_)) {
        return false;
    }
    CMenuChoice choice(*this, key.GetModifiers(), key.GetTime());
    choice.byKey = true;
    choice.repeated = key.IsRepeated();
    Choose(choice);
    return true;
}

std::uint32_t CTextItem::InsertIntoMenu(CMenu& menu, std::uint32_t position) {
    InsertNativeMenuEntry(menu.GetNativeMenu(), position,
                          {.id = GetID(), .text = ComposeEntryText(), .enabled = IsEnabled(), .checked = IsChecked()});
    return position + 1;
}

std::uint32_t CTextItem::UpdateInMenu(CMenu& menu, std::uint32_t position) {
    answered_ = {};
    ApplyDefaults(menu, position);
    return position + 1;
}

std::uint32_t CTextItem::UpdateFromTarget(CMessenger& target, CMenu& menu, std::uint32_t position,
                                          MenuUpdateOptions options) {
    const bool concerned = !options.menusOnly && (!options.shortcutsOnly || shortcut_.key != EKey::kNone);
    if (concerned && IsUpdatable()) {
        answered_ = {};
        target.RouteMenu(CMenuMessage(GetID(), this, &menu, position, options.shortcutsOnly));
        ApplyDefaults(menu, position);
    }
    return position + 1;
}

std::optional<MenuPlace> CTextItem::Locate(CMenu* menu, std::uint32_t position) {
    return menu != nullptr ? MenuPlace{menu, position} : GetMenuAndPosition();
}

CUtf8String CTextItem::ComposeEntryText() const {
    CUtf8String entry = text_;
    if (Has(kMenu_LiteralAmpersands)) {
        entry.EscapeAmpersands();
    }
    CUtf8String keys = GetKeyShortcutText(shortcut_);
    keys.EscapeAmpersands();
    return keys.IsEmpty() ? entry : entry + "\t" + keys;
}

void CTextItem::WriteEntryText(CMenu* menu, std::uint32_t position) {
    if (const auto place = Locate(menu, position)) {
        place->menu->SetNativeItemText(place->position, ComposeEntryText());
    }
}

void CTextItem::ApplyDefaults(CMenu& menu, std::uint32_t position) {
    if (!HasDefaultState()) {
        return;
    }
    if (!answered_.enabled) {
        SetEnabled(GetDefaultEnabled(), &menu, position);
    }
    if (!answered_.checked) {
        SetChecked(GetDefaultChecked(), &menu, position);
    }
    if (!answered_.text) {
        SetText(baseText_, &menu, position);
    }
}

bool CCommandItem::Choose(const CMenuChoice&) {
    CMessenger* target = GetTarget();
    return target != nullptr && target->RouteCommand(CMenuCommand(GetID(), this));
}

void CCommandItem::DrawItem(CSystemPort& port, const CIntRect& rect) {
    port.DrawTextBoxWithFont(GetText(), CDoubleRect(rect), GetDrawTools()->GetUILargeFont(), kAlign_Default);
}

}  // namespace Welkin

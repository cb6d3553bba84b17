// The two messages of menus: an item asks for its state before it is shown, and sends its command when chosen.
#pragma once

#include <cstdint>

#include "welkin/runtime/process/CMessage.h"

namespace Welkin {

class CMenu;
class CUtf8String;

// What messages know of a menu item. `menu` and `position` locate the item's native entry.
class MessagingMenuItem {
public:
    virtual ~MessagingMenuItem() = default;

    virtual void SetEnabled(bool enabled, CMenu* menu, uint32_t position) = 0;
    virtual void SetText(const CUtf8String& text, CMenu* menu, uint32_t position) = 0;
};

// Asks the target chain for the state of the item with this ID. An item that nobody answers keeps its defaults.
class CMenuMessage : public Cloneable<CMenuMessage> {
public:
    CMenuMessage(CObjID id, MessagingMenuItem* item, CMenu* menu, uint32_t position, bool shortcutsOnly)
        : Cloneable(id), item_(item), menu_(menu), position_(position), shortcutsOnly_(shortcutsOnly) {}

    [[nodiscard]] MessagingMenuItem* GetItem() const { return item_; }
    [[nodiscard]] CMenu* GetMenu() const { return menu_; }
    [[nodiscard]] uint32_t GetPosition() const { return position_; }
    // Whether only the items with a shortcut are being refreshed, because a key is about to be matched against them.
    [[nodiscard]] bool IsShortcutsOnly() const { return shortcutsOnly_; }

    // Both do nothing without an item.
    void EnableItem(bool enabled = true) const;
    void SetItemText(const CUtf8String& text) const;

private:
    MessagingMenuItem* item_;
    CMenu* menu_;
    uint32_t position_;
    bool shortcutsOnly_;
};

// The command of a chosen menu item.
class CMenuCommand : public Cloneable<CMenuCommand, CCommandMessage> {
public:
    CMenuCommand(CObjID id, MessagingMenuItem* item) : Cloneable(id), item_(item) {}

    [[nodiscard]] MessagingMenuItem* GetItem() const { return item_; }

private:
    MessagingMenuItem* item_;
};

}  // namespace Welkin

// The nodes of a menu tree, which keeps a native menu in step with itself. User-interface thread only.
//
// Ownership: a group owns its children. An item that is constructed with a parent appends itself to it (see
// MakeMenuItem), and takes itself out again when it is deleted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "welkin/runtime/base/CObjID.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/process/CMenuMessage.h"
#include "welkin/runtime/process/WindowSystem.h"

namespace Welkin {

class CGroupItem;
class CMenuItem;

// A sum of kMenu_ bits. Menus heed only the first three and kMenu_DefaultEnabled.
using MenuItemOptions = std::uint32_t;
inline constexpr MenuItemOptions kMenu_NoUpdate = 1;        // Never asks the target for its state.
inline constexpr MenuItemOptions kMenu_NoDefaultState = 2;  // Keeps its state when no handler answers.
inline constexpr MenuItemOptions kMenu_Enabled = 4;
inline constexpr MenuItemOptions kMenu_Checked = 8;
inline constexpr MenuItemOptions kMenu_DefaultEnabled = 16;
inline constexpr MenuItemOptions kMenu_DefaultChecked = 32;
inline constexpr MenuItemOptions kMenu_LiteralAmpersands = 64;

// How an item was chosen.
struct CMenuChoice {
    CMenuChoice(CMenuItem& chosen, CModifierKeys keys, double seconds);

    CMenuItem* item;
    CMenu* menu;
    CModifierKeys modifiers;
    double time;
    bool byKey = false;
    bool repeated = false;
};

// Where an item's native entries begin.
struct MenuPlace {
    CMenu* menu = nullptr;
    std::uint32_t position = 0;
};

class CMenuItem : public MessagingMenuItem {
public:
    CMenuItem(const CMenuItem&) = delete;
    CMenuItem& operator=(const CMenuItem&) = delete;

    // A command's ID, a menu's, or none for a separator.
    [[nodiscard]] CObjID GetID() const { return id_; }
    [[nodiscard]] CGroupItem* GetParent() const { return parent_; }
    // 0 without a parent.
    [[nodiscard]] std::size_t GetIndexInParent() const;
    // Who is asked for the item's state and gets its command; null outside a menu.
    [[nodiscard]] virtual CMessenger* GetTarget();
    // Leaves the parent without being deleted: the caller owns the item from then on.
    virtual void Detach();

    // Positions count native entries, of which a group has as many as its children together.
    [[nodiscard]] virtual CMenu* GetMenu();
    [[nodiscard]] virtual std::uint32_t GetPositionInMenu() const;
    [[nodiscard]] std::optional<MenuPlace> GetMenuAndPosition();
    [[nodiscard]] virtual std::uint32_t CountNativeItems() const { return 0; }
    [[nodiscard]] virtual std::size_t GetItemCount() const { return 0; }
    [[nodiscard]] virtual CMenuItem* GetItemAt(std::size_t /*index*/) { return nullptr; }

    [[nodiscard]] virtual CMenu* FindMenuById(CObjID) { return nullptr; }
    // Null for the null ID.
    [[nodiscard]] virtual CMenuItem* FindItemById(CObjID id) { return id && id == id_ ? this : nullptr; }
    [[nodiscard]] CMenuItem* FindItemAtPosition(std::uint32_t position);
    // `counter` comes in as this item's position and advances over the entries looked at.
    [[nodiscard]] virtual CMenuItem* FindItemByNativeIndex(std::uint32_t /*index*/, std::uint32_t& /*counter*/) {
        return nullptr;
    }

    // The setters take the item's place where the caller knows it, and look it up when the menu is null.
    [[nodiscard]] virtual bool IsEnabled() const { return true; }
    [[nodiscard]] virtual bool IsChecked() const { return false; }
    [[nodiscard]] virtual CUtf8String GetText() const { return {}; }
    void SetEnabled(bool, CMenu* = nullptr, std::uint32_t = 0) override {}
    virtual void SetChecked(bool, CMenu* = nullptr, std::uint32_t = 0) {}
    void SetText(const CUtf8String&, CMenu* = nullptr, std::uint32_t = 0) override {}

    // For items whose contents follow something outside the menu.
    virtual void Refresh() {}
    // Brings the state up to date from the target, or without one from the defaults.
    virtual void PrepareForDisplay(MenuUpdateOptions options = {});
    // Both answer whether something handled it.
    virtual bool HandleKeyShortcut(const CKeyboardMessage&) { return false; }
    virtual bool Choose(const CMenuChoice&) { return false; }

protected:
    explicit CMenuItem(CObjID id) : id_(id) {}

    // These three are given the position of the item's first entry and answer the one after its last.
    virtual std::uint32_t InsertIntoMenu(CMenu&, std::uint32_t position) { return position; }
    virtual std::uint32_t UpdateInMenu(CMenu&, std::uint32_t position) { return position + CountNativeItems(); }
    virtual std::uint32_t UpdateFromTarget(CMessenger&, CMenu&, std::uint32_t position, MenuUpdateOptions) {
        return position + CountNativeItems();
    }
    // The other way round.
    virtual std::uint32_t RemoveFromMenu(CMenu&, std::uint32_t end) { return end; }

private:
    friend class CGroupItem;

    void SetParent(CGroupItem* parent) { parent_ = parent; }
    void Install();
    void Uninstall();

    CGroupItem* parent_ = nullptr;
    CObjID id_;
};

// Holds items, whose entries it places inline in the menu that holds the group.
class CGroupItem : public CMenuItem {
public:
    explicit CGroupItem(CGroupItem* parent, CObjID id = {});
    ~CGroupItem() override;

    // Takes the item over, from its former parent if it has one. An index past the end appends; null is ignored.
    void InsertItemAt(std::size_t index, CMenuItem* item);
    void AddItem(CMenuItem* item) { InsertItemAt(items_.size(), item); }
    void PrependItem(CMenuItem* item) { InsertItemAt(0, item); }

    // The caller owns what is removed. Null when there is no such child.
    CMenuItem* RemoveItemAt(std::size_t index);
    CMenuItem* RemoveItem(const CMenuItem* item) { return RemoveItemAt(IndexOfItem(item)); }
    void RemoveAllItems();
    void DeleteItemAt(std::size_t index) { delete RemoveItemAt(index); }
    void DeleteItem(const CMenuItem* item) { DeleteItemAt(IndexOfItem(item)); }
    void DeleteAllItems();
    // Both detach the group; the first then removes its children and the second deletes them.
    void Clear();
    void Dispose();

    // The count for null or an item that is no child.
    [[nodiscard]] std::size_t IndexOfItem(const CMenuItem* item) const;
    [[nodiscard]] std::uint32_t NativeOffsetOf(const CMenuItem* child) const;
    [[nodiscard]] std::uint32_t PositionOfChild(const CMenuItem* child) const;

    // CMenuItem
    [[nodiscard]] std::uint32_t CountNativeItems() const override { return NativeOffsetOf(nullptr); }
    [[nodiscard]] std::size_t GetItemCount() const override { return items_.size(); }
    [[nodiscard]] CMenuItem* GetItemAt(std::size_t index) override { return items_.at(index); }
    [[nodiscard]] CMenu* FindMenuById(CObjID id) override;
    [[nodiscard]] CMenuItem* FindItemById(CObjID id) override;
    [[nodiscard]] CMenuItem* FindItemByNativeIndex(std::uint32_t index, std::uint32_t& counter) override;
    void Refresh() override;
    bool HandleKeyShortcut(const CKeyboardMessage& key) override;

protected:
    // CMenuItem
    std::uint32_t InsertIntoMenu(CMenu& menu, std::uint32_t position) override;
    std::uint32_t UpdateInMenu(CMenu& menu, std::uint32_t position) override;
    std::uint32_t UpdateFromTarget(CMessenger& target, CMenu& menu, std::uint32_t position,
                                   MenuUpdateOptions options) override;
    std::uint32_t RemoveFromMenu(CMenu& menu, std::uint32_t end) override;

private:
    std::vector<CMenuItem*> items_;
};

// Makes an item that the group owns: MakeMenuItem<CCommandItem>(menu, "Undo", kCommandUndo);
template <class Item, class... Arguments>
Item& MakeMenuItem(CGroupItem& parent, Arguments&&... arguments) {
    return *new Item(&parent, std::forward<Arguments>(arguments)...);
}

// The first answer of `ask` over the items or menus that is not null or false. By index, because what it runs may
// change the list.
template <class Item, class Ask>
auto FirstMenuAnswer(const std::vector<Item*>& items, Ask ask) {
    decltype(ask(*items.front())) answer{};
    for (std::size_t index = 0; !answer && index < items.size(); ++index) {
        answer = ask(*items[index]);
    }
    return answer;
}

}  // namespace Welkin

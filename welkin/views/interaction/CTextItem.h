// The leaves of a menu tree: separators, items with a text, and those of them that send a command.
#pragma once

#include "welkin/views/interaction/CMenuItem.h"
#include "welkin/views/windows/WindowRoles.h"

namespace Welkin {

// An item of exactly one native entry.
class CSoloItem : public CMenuItem {
public:
    ~CSoloItem() override;

    // CMenuItem
    [[nodiscard]] std::uint32_t CountNativeItems() const override { return 1; }
    [[nodiscard]] std::size_t GetItemCount() const override { return 1; }
    [[nodiscard]] CMenuItem* GetItemAt(std::size_t) override { return this; }
    [[nodiscard]] CMenuItem* FindItemByNativeIndex(std::uint32_t index, std::uint32_t& counter) override;

protected:
    using CMenuItem::CMenuItem;

    // CMenuItem
    std::uint32_t RemoveFromMenu(CMenu& menu, std::uint32_t end) override;
};

class CSeparatorItem : public CSoloItem {
public:
    explicit CSeparatorItem(CGroupItem* parent);

    // CMenuItem
    [[nodiscard]] bool IsEnabled() const override { return false; }

protected:
    // CMenuItem
    std::uint32_t InsertIntoMenu(CMenu& menu, std::uint32_t position) override;
};

// Before each showing the item asks its target for its state. Whatever the handlers do not set falls back on the
// defaults and the base text, so a handler's text lasts for one showing. Texts are localized as they come in.
class CTextItem : public CSoloItem {
public:
    CTextItem(CGroupItem* parent, const CUtf8String& text, KeyShortcut shortcut, CObjID id,
              MenuItemOptions options = 0);
    CTextItem(CGroupItem* parent, const CUtf8String& text, CObjID id, MenuItemOptions options = 0)
        : CTextItem(parent, text, KeyShortcut{}, id, options) {}

    [[nodiscard]] bool IsUpdatable() const { return !Has(kMenu_NoUpdate); }
    [[nodiscard]] bool HasDefaultState() const { return !Has(kMenu_NoDefaultState); }
    [[nodiscard]] bool GetDefaultEnabled() const { return Has(kMenu_DefaultEnabled); }
    [[nodiscard]] bool GetDefaultChecked() const { return Has(kMenu_DefaultChecked); }
    void SetUpdatable(bool on) { Set(kMenu_NoUpdate, !on); }
    void SetHasDefaultState(bool on) { Set(kMenu_NoDefaultState, !on); }
    void SetDefaultEnabled(bool on) { Set(kMenu_DefaultEnabled, on); }
    void SetDefaultChecked(bool on) { Set(kMenu_DefaultChecked, on); }

    [[nodiscard]] KeyShortcut GetKeyShortcut() const { return shortcut_; }
    void SetKeyShortcut(KeyShortcut shortcut, CMenu* menu = nullptr, std::uint32_t position = 0);
    [[nodiscard]] const CUtf8String& GetBaseText() const { return baseText_; }
    // Shows from the next update on.
    void SetBaseText(const CUtf8String& text);

    // CMenuItem
    [[nodiscard]] bool IsEnabled() const override { return Has(kMenu_Enabled); }
    [[nodiscard]] bool IsChecked() const override { return Has(kMenu_Checked); }
    [[nodiscard]] CUtf8String GetText() const override { return text_; }
    void SetEnabled(bool enabled, CMenu* menu = nullptr, std::uint32_t position = 0) override;
    void SetChecked(bool checked, CMenu* menu = nullptr, std::uint32_t position = 0) override;
    void SetText(const CUtf8String& text, CMenu* menu = nullptr, std::uint32_t position = 0) override;
    bool HandleKeyShortcut(const CKeyboardMessage& key) override;

protected:
    // CMenuItem
    std::uint32_t InsertIntoMenu(CMenu& menu, std::uint32_t position) override;
    std::uint32_t UpdateInMenu(CMenu& menu, std::uint32_t position) override;
    std::uint32_t UpdateFromTarget(CMessenger& target, CMenu& menu, std::uint32_t position,
                                   MenuUpdateOptions options) override;

private:
    // What has been set since the update began.
    struct Answers {
        bool enabled = false;
        bool checked = false;
        bool text = false;
    };

    [[nodiscard]] bool Has(MenuItemOptions bit) const { return (state_ & bit) != 0; }
    void Set(MenuItemOptions bit, bool on) { state_ = on ? state_ | bit : state_ & ~bit; }
    [[nodiscard]] std::optional<MenuPlace> Locate(CMenu* menu, std::uint32_t position);
    [[nodiscard]] CUtf8String ComposeEntryText() const;
    void WriteEntryText(CMenu* menu, std::uint32_t position);
    void ApplyDefaults(CMenu& menu, std::uint32_t position);

    MenuItemOptions state_;
    Answers answered_;
    CUtf8String baseText_;
    CUtf8String text_;
    KeyShortcut shortcut_;
};

// Sends its ID to the target as a CMenuCommand when it is chosen.
class CCommandItem : public CTextItem, public OwnerDrawnMenuItem {
public:
    using CTextItem::CTextItem;

    // CMenuItem
    bool Choose(const CMenuChoice& choice) override;

    // OwnerDrawnMenuItem
    void MeasureItem(CSystemPort&, CIntPoint&) override {}
    void DrawItem(CSystemPort& port, const CIntRect& rect) override;
};

}  // namespace Welkin

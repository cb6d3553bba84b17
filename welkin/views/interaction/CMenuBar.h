// The menus across the top of a window. The bar owns its menus; a window only shows it (CWindow::SetMenuBar).
#pragma once

#include "welkin/views/interaction/CMenu.h"
#include "welkin/views/windows/WindowRoles.h"

namespace Welkin {

class CMenuBar : public WindowMenuBar {
public:
    // Throws CSystemError.
    explicit CMenuBar(CMessenger* target = nullptr);
    ~CMenuBar() override;
    CMenuBar(const CMenuBar&) = delete;
    CMenuBar& operator=(const CMenuBar&) = delete;

    // Who gets the commands: the one set here (not owned), else the current target.
    [[nodiscard]] virtual CMessenger* GetTarget() const;
    void SetTarget(CMessenger* target) { target_ = target; }
    [[nodiscard]] CWindow* GetWindow() const { return window_; }
    void DetachFromWindow();

    [[nodiscard]] const std::vector<CMenu*>& GetMenus() const { return menus_; }
    // Takes the menu over, from its former bar if it has one. An index past the end appends; null is ignored.
    void InsertMenu(std::size_t index, CMenu* menu);
    void AppendMenu(CMenu* menu) { InsertMenu(menus_.size(), menu); }
    void PrependMenu(CMenu* menu) { InsertMenu(0, menu); }

    // The caller owns what is removed. Null when the bar has no such menu.
    CMenu* RemoveMenuAt(std::size_t index);
    CMenu* RemoveMenu(const CMenu* menu) { return RemoveMenuAt(IndexOf(menu)); }
    CMenu* RemoveMenuById(CObjID id) { return RemoveMenu(FindMenuById(id)); }
    void RemoveAllMenus();
    void DeleteMenus();
    // Both leave the window; the first then removes the menus and the second deletes them.
    void Clear();
    void Dispose();

    // Both ignore a menu that is not in this bar.
    void UpdateMenuTitle(const CMenu& menu);
    void UpdateMenuEnabled(const CMenu& menu);

    [[nodiscard]] CMenuItem* FindItemById(CObjID id) const;
    [[nodiscard]] CMenu* FindMenuById(CObjID id) const;
    virtual void Refresh();

    // ProcessMenuBar
    void PrepareForDisplay(MenuUpdateOptions options) override;
    bool HandleKeyShortcut(const CKeyboardMessage& key) override;

    // WindowMenuBar
    [[nodiscard]] HMENU GetNativeMenu() const override { return handle_.Get(); }
    void SetWindow(CWindow* window) override { window_ = window; }
    bool ChooseItem(std::uint32_t commandId, CModifierKeys modifiers, double time) override;

private:
    [[nodiscard]] std::uint32_t IndexOf(const CMenu* menu) const;
    void Redraw();

    CMessenger* target_;
    std::vector<CMenu*> menus_;
    UniqueMenu handle_;
    CWindow* window_ = nullptr;
};

// Makes a menu that the bar owns: MakeMenu<CMenu>(bar, "&Edit", kEditMenu);
template <class Menu, class... Arguments>
Menu& MakeMenu(CMenuBar& bar, Arguments&&... arguments) {
    return *new Menu(&bar, std::forward<Arguments>(arguments)...);
}

}  // namespace Welkin

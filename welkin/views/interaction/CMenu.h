// A menu: the root of a tree of items and the owner of its native popup menu. It hangs in a menu bar or pops up by
// itself; menus do not nest.
#pragma once

#include "welkin/runtime/base/Handles.h"
#include "welkin/views/core/CMouseEvent.h"
#include "welkin/views/interaction/CMenuItem.h"

namespace Welkin {

class CMenuBar;

class CMenu : public CGroupItem {
public:
    // With a bar, the menu appends itself to it and is the bar's to delete. Both throw CSystemError.
    CMenu(CMenuBar* bar, const CUtf8String& title, CObjID id, MenuItemOptions options = 0);
    explicit CMenu(CObjID id, MenuItemOptions options = 0) : CMenu(nullptr, {}, id, options) {}
    ~CMenu() override;

    [[nodiscard]] HMENU GetNativeMenu() const { return handle_.Get(); }
    [[nodiscard]] CMenuBar* GetMenuBar() const { return bar_; }
    // Not owned; null falls back on the bar's target, or the current one. Answers the one set before.
    CMessenger* SetTarget(CMessenger* target) { return std::exchange(target_, target); }

    [[nodiscard]] bool IsUpdatable() const { return updatable_; }
    // Whether it falls back on its default when no handler answers.
    [[nodiscard]] bool IsAutoEnabled() const { return autoEnabled_; }
    [[nodiscard]] bool GetDefaultEnabled() const { return defaultEnabled_; }
    void SetUpdatable(bool on) { updatable_ = on; }
    void SetAutoEnabled(bool on) { autoEnabled_ = on; }
    void SetDefaultEnabled(bool on) { defaultEnabled_ = on; }

    void SetNativeItemEnabled(std::uint32_t position, bool enabled);
    void SetNativeItemChecked(std::uint32_t position, bool checked);
    void SetNativeItemText(std::uint32_t position, const CUtf8String& text);

    // Shows the menu at the event's point, in screen pixels, and returns once the chosen command has gone to the
    // target (null: the current one). The fractions say what part of the menu lies at the point: 0 is its left or top
    // edge, 0.5 its middle and 1 the far edge. Does nothing for a target without a window.
    virtual void PopUp(CMessenger* target, const CMouseEvent& event, double fractionX, double fractionY);
    // True for the time of the press that closed the menu, which should not open it again.
    [[nodiscard]] bool ClosedSince(double time) const { return closeTime_ >= time; }
    // The menu inside PopUp, or null.
    [[nodiscard]] static CMenu* GetCurrentPopup();

    // CMenuItem
    [[nodiscard]] CMessenger* GetTarget() override;
    void Detach() override;
    [[nodiscard]] CMenu* GetMenu() override { return this; }
    [[nodiscard]] std::uint32_t GetPositionInMenu() const override { return 0; }
    [[nodiscard]] CMenu* FindMenuById(CObjID id) override;
    [[nodiscard]] bool IsEnabled() const override { return enabled_; }
    [[nodiscard]] CUtf8String GetText() const override { return title_; }
    void SetEnabled(bool enabled, CMenu* = nullptr, std::uint32_t = 0) override;
    void SetText(const CUtf8String& title, CMenu* = nullptr, std::uint32_t = 0) override;
    void PrepareForDisplay(MenuUpdateOptions options = {}) override;

protected:
    // CMenuItem
    std::uint32_t UpdateInMenu(CMenu& menu, std::uint32_t position) override;
    std::uint32_t UpdateFromTarget(CMessenger& target, CMenu& menu, std::uint32_t position,
                                   MenuUpdateOptions options) override;

private:
    friend class CMenuBar;

    CMenuBar* bar_ = nullptr;
    CMessenger* target_ = nullptr;
    UniqueMenu handle_;
    CUtf8String title_;
    double closeTime_ = 0.0;

    bool updatable_;
    bool autoEnabled_;
    bool enabled_;
    bool defaultEnabled_;
    bool enabledByHandler_ = false;
};

// The TPM_ alignment flags for the fractions of CMenu::PopUp.
[[nodiscard]] UINT GetPopupAlignment(double fractionX, double fractionY);

}  // namespace Welkin

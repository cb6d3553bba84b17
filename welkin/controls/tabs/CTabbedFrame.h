// A switch pane with a bar of tabs along its top, one for each CTabbedPane among its cases: text tabs, or icon tabs
// above the title of the current one. If the current tab has a menu, a button at the bar's right end opens it.
//
// Indexes are those of the cases: they count from 1, and 0 is none.
#pragma once

#include "welkin/controls/groups/CSwitchPane.h"
#include "welkin/controls/popups/MenuOpening.h"
#include "welkin/controls/tabs/CTabMetrics.h"
#include "welkin/controls/tabs/CTabbedPane.h"

namespace Welkin {

class CTabbedFrame : public CSwitchPane {
public:
    CTabbedFrame(CView* parent, UlxGeneratorContext& context);
    ~CTabbedFrame() override { CTabbedFrame::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // A case that is no CTabbedPane counts as a tab that is not shown, and is answered as null.
    [[nodiscard]] virtual std::uint32_t CountTabs() const { return CountCases(); }
    [[nodiscard]] virtual std::uint32_t CountShownTabs() const;
    [[nodiscard]] virtual CTabbedPane* GetTabAt(std::uint32_t index) const;
    [[nodiscard]] virtual CTabbedPane* GetCurrentTab() const { return GetTabAt(GetCurrentTabIndex()); }
    [[nodiscard]] virtual std::uint32_t GetCurrentTabIndex() const { return GetCurrentIndex(); }

    // A switch is reported as kChanged, under the frame's ID. A null pane hides every case and reports nothing.
    virtual void SelectTabById(CObjID id);
    virtual void SelectTabAt(std::uint32_t index) { SelectTabById(GetCaseIdAt(index)); }
    virtual void SelectTabPane(const CTabbedPane* pane);

    // Taking the current tab out of the bar selects the nearest one to its left, or else to its right.
    virtual void SetTabShown(CTabbedPane* pane, bool show);
    virtual void ShowTab(CObjID id, bool show) { ShowTabAt(IndexOfCaseId(id), show); }
    virtual void ShowTabAt(std::uint32_t index, bool show) { SetTabShown(GetTabAt(index), show); }

    virtual void SetLabelFonts(const CFontState& boldFont, const CFontState& font);
    // For when a title has changed or a tab has been added.
    virtual void InvalidateLayout() { laidOutFor_.reset(); }
    virtual void LayoutTabs(bool force = false);

    // The bar and the body: all but the outline.
    [[nodiscard]] virtual CDoubleRect GetFrameRect() const { return GetContentRect().InsetBy(1, 1); }
    [[nodiscard]] virtual CDoubleRect GetMenuButtonRect() const;
    // Null on the last row of the tabs.
    [[nodiscard]] virtual CTabbedPane* TabAtPoint(CDoublePoint point);

    // A change is drawn at once with `now`, else at the next update.
    virtual void SetHoverIndex(std::uint32_t index, bool now);
    [[nodiscard]] virtual MenuOpenerState GetMenuButtonState() const { return menuButton_; }
    virtual void SetMenuButtonState(MenuOpenerState state, bool now);

    // CView
    [[nodiscard]] CDoubleRect GetLayoutRect(std::int32_t code) const override;
    [[nodiscard]] ViewBackground GetBackgroundPaint() const override;
    void DrawContent(const CDrawArea& area) override;
    void MouseEnter(const CPointerEvent& event) override { MouseMove(event); }
    void MouseMove(const CPointerEvent& event) override;
    void MouseInside(const CPointerEvent& event) override { MouseMove(event); }
    void MouseLeave() override;
    void ShowTip(const CPointerEvent& event) override;
    void LeftMouseDown(const CMouseEvent& event) override;

protected:
    virtual void UpdateHover(CDoublePoint point);
    virtual void UpdateMenuButtonHover(CDoublePoint point);
    virtual void ClickTabBar(const CMouseEvent& event);
    virtual void ClickTab(const CMouseEvent& event, CTabbedPane& tab);
    virtual void ShowTabMenu(const CMouseEvent& event, CMenu& menu);

    virtual void DrawTabBar(const CDrawArea& area);
    virtual void DrawTab(const CDrawArea& area, const CTabbedPane& tab, bool selected);
    virtual void DrawBody(const CDrawArea& area);

private:
    [[nodiscard]] bool IsIconBar() const { return style_ == kTabStyle_IconBar; }
    [[nodiscard]] CDoubleRect GetBarRect() const;
    // From left to right.
    [[nodiscard]] std::vector<CTabbedPane*> GetShownTabs() const;
    // As they are stacked where they overlap: the current one, those to its left, those to its right; nearer first.
    [[nodiscard]] std::vector<CTabbedPane*> GetShownTabsFromTop() const;
    // Both are null unless the current tab is in the bar.
    [[nodiscard]] CTabbedPane* GetShownCurrentTab() const;
    [[nodiscard]] CMenu* GetCurrentTabMenu() const;
    [[nodiscard]] CTabbedPane* HitTab(CDoublePoint point);

    [[nodiscard]] IconStateFlags GetLook(MenuOpenerState state = {}) const;
    void DrawTabs(const CDrawArea& area);
    void DrawTextBar(const CDrawArea& area);
    void DrawTextTab(CSystemPort& port, const CTabbedPane& tab, bool selected) const;
    void DrawBaseline(CSystemPort& port, const CDoubleRect& selectedTab) const;
    void DrawIconBar(const CDrawArea& area);
    void DrawIconTab(CSystemPort& port, const CTabbedPane& tab, bool selected) const;

    ETabStyle style_;
    CFontState labelFont_;
    CFontState boldFont_;  // Of the current tab's title.
    CTabMetrics metrics_;
    std::optional<CDoubleRect> laidOutFor_;  // The frame rectangle at the last layout.

    const CTabbedPane* pressedTab_ = nullptr;  // Only compared: whoever hears of the switch may delete the tab.
    std::uint32_t hoverIndex_ = 0;
    MenuOpenerState menuButton_;
};

}  // namespace Welkin

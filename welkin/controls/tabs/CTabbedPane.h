// A page of a tabbed frame, with what the frame shows of it in its bar.
#pragma once

#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/views/panes/CCasePane.h"

namespace Welkin {

class CTabbedPane : public CCasePane {
public:
    // Without a tip in the layout, the title is the tip.
    CTabbedPane(CView* parent, UlxGeneratorContext& context);
    ~CTabbedPane() override { CTabbedPane::Dispose(); }

    [[nodiscard]] virtual const CStateIconSet& GetIcon() const { return icon_; }
    virtual void SetIcon(const CStateIconSet& icon) { icon_ = icon; }
    // Not owned; may be null. The frame's menu button opens it while this tab is the current one.
    [[nodiscard]] virtual CMenu* GetTabMenu() const { return menu_; }
    virtual void SetTabMenu(CMenu* menu) { menu_ = menu; }
    // Replaces all tips and help texts by the title.
    virtual void ResetTip();

    // The setters are the frame's to call, and the coordinates are the frame's.
    [[nodiscard]] bool IsTabShown() const { return tabShown_; }
    // Taking the tab out of the bar hides the pane; putting it back does not show it.
    void SetTabShown(bool shown);
    [[nodiscard]] const CDoubleRect& GetTabRect() const { return tabRect_; }
    [[nodiscard]] const CRegion& GetTabRegion() const { return tabRegion_; }
    void PlaceTab(const CDoubleRect& rect, CRegion hitRegion);

    // CView: the tip belongs to the tab, and the frame shows it.
    [[nodiscard]] CDoubleRect GetTipArea(const CTip&) const override { return ParentToLocalRect(tabRect_); }
    void ShowTip(const CPointerEvent& event) override;

private:
    CMenu* menu_ = nullptr;
    CStateIconSet icon_;
    CDoubleRect tabRect_;
    CRegion tabRegion_;
    bool tabShown_ = true;
};

}  // namespace Welkin

// A well that acts as a push button, sending the control's ID as a command, beside an arrow that opens a menu.
#pragma once

#include "welkin/controls/popups/CMenuPopup.h"
#include "welkin/controls/popups/WellGeometry.h"

namespace Welkin {

class CWellPopup : public CMenuPopup {
public:
    CWellPopup(CView* parent, UlxGeneratorContext& context) : CMenuPopup(parent, context) {}
    ~CWellPopup() override { CWellPopup::Dispose(); }

    [[nodiscard]] virtual CDoubleRect GetWellFrame() const { return WellGeometry{GetContentRect()}.Frame(); }
    [[nodiscard]] virtual CDoubleRect GetWellRect() const { return WellGeometry{GetContentRect()}.Well(); }
    [[nodiscard]] virtual CDoubleRect GetArrowRect() const { return WellGeometry{GetContentRect()}.Arrow(); }
    [[nodiscard]] virtual CRegion GetWellRegion() const { return CRegion(GetWellRect()); }
    [[nodiscard]] virtual CRegion GetArrowRegion() const { return CRegion(GetArrowRect()); }

    [[nodiscard]] virtual bool HitContent(CDoublePoint point) const { return GetContentRegion().ContainsPoint(point); }
    [[nodiscard]] virtual bool HitWell(CDoublePoint point) const { return GetWellRegion().ContainsPoint(point); }
    [[nodiscard]] virtual bool HitArrow(CDoublePoint point) const { return GetArrowRegion().ContainsPoint(point); }

    virtual void ClickAction(CModifierKeys modifiers, double time);
    // Holds the pressed look, and the thread, for a fifth of a second. False when it cannot be clicked just now.
    virtual bool PerformClick();

    // CView
    void DrawContent(const CDrawArea& area) override;
    void LeftMouseDown(const CMouseEvent& event) override;

protected:
    // White; a subclass shows its colour or picture here.
    virtual void DrawWell(const CDrawArea& area, const CDoubleRect& rect);
};

}  // namespace Welkin

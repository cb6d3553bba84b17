// An icon button with an arrow, whose left press opens a menu instead of clicking. The chosen command goes to the
// button, and from there up.
#pragma once

#include "welkin/controls/buttons/CIconButton.h"
#include "welkin/controls/popups/MenuOpening.h"

namespace Welkin {

class CIconButtonDropDown : public CIconButton {
public:
    CIconButtonDropDown(CView* parent, UlxGeneratorContext& context);
    ~CIconButtonDropDown() override { CIconButtonDropDown::Dispose(); }

    // Not owned. Without a menu, left presses are ignored.
    virtual void SetMenu(CMenu* menu);
    // The fractions of a MenuPosition.
    virtual void SetPositions(double popupX, double popupY, double menuX, double menuY);
    [[nodiscard]] virtual MenuPlacement GetPopupAnchor(const CDoubleRect& rect) const {
        return position_.PlaceAt(rect);
    }

    [[nodiscard]] virtual MenuOpenerState GetStateBits() const;
    virtual void SetStateBits(MenuOpenerState bits, bool redraw);

    // CView
    void LeftMouseDown(const CMouseEvent& event) override;
    void RightMouseDown(const CMouseEvent& event) override { CIconButton::LeftMouseDown(event); }

protected:
    // CCustomButton. A face that is not wider than high has room for the arrow only.
    void DrawLabel(const CDrawArea& area, const CDoubleRect& rect) override;

private:
    [[nodiscard]] const CStateIconSet& ChooseArrow(const CStateIconSet& standard) const;

    CMenu* menu_ = nullptr;
    MenuPosition position_;
    CStateIconSet arrowIcons_;
    CStateIconSet darkArrowIcons_;
};

}  // namespace Welkin

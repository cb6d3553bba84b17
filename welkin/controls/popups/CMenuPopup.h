// A pane without a look of its own that opens a menu on a left or right press. The chosen command goes to the pane, and
// from there up.
#pragma once

#include "welkin/controls/popups/MenuOpening.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

class CMenuPopup : public CPane {
public:
    CMenuPopup(CView* parent, UlxGeneratorContext& context);
    ~CMenuPopup() override { CMenuPopup::Dispose(); }

    // Not owned. Without a menu, presses are ignored.
    [[nodiscard]] CMenu* GetMenu() const { return menu_; }
    virtual void SetMenu(CMenu* menu);
    // The fractions of a MenuPosition.
    virtual void SetPopupPosition(double popupX, double popupY, double menuX, double menuY);
    [[nodiscard]] virtual MenuPlacement GetPopupPlacement(const CDoubleRect& rect) const {
        return position_.PlaceAt(rect);
    }

    [[nodiscard]] virtual MenuOpenerState GetState() const { return state_; }
    // A change is drawn at once with `now`, else at the next update.
    virtual void SetState(MenuOpenerState state, bool now);

    [[nodiscard]] virtual bool HitTest(CDoublePoint point) const { return GetOwnBoundsRegion().ContainsPoint(point); }
    [[nodiscard]] virtual CRegion GetContentRegion() const { return CRegion(GetContentRect()); }

    // CView
    void MouseEnter(const CPointerEvent&) override { SetRollover(true); }
    void MouseMove(const CPointerEvent&) override { SetRollover(true); }
    void MouseInside(const CPointerEvent&) override { SetRollover(true); }
    void MouseLeave() override { SetRollover(false); }
    void LeftMouseDown(const CMouseEvent& event) override;
    void RightMouseDown(const CMouseEvent& event) override { LeftMouseDown(event); }

private:
    void SetRollover(bool on) { SetState({.pressed = state_.pressed, .rollover = on}, true); }

    CMenu* menu_ = nullptr;
    MenuOpenerState state_;
    MenuPosition position_;
};

}  // namespace Welkin

// A button with an optional icon that opens a slider in a popup, and reports that slider's changes as its own.
#pragma once

#include "welkin/controls/sliders/SliderPopupOpener.h"
#include "welkin/graphics/theme/CStateIconSet.h"

namespace Welkin {

class CButtonGraphic;

class CPopupSlider : public SliderPopupOpener {
public:
    CPopupSlider(CView* parent, UlxGeneratorContext& context);
    ~CPopupSlider() override;

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // The fractions of a MenuPosition.
    virtual void SetPopupPlacement(double anchorX, double anchorY, double alignX, double alignY);
    [[nodiscard]] virtual MenuPlacement GetPopupPlacement(const CDoubleRect& rect) const {
        return position_.PlaceAt(rect);
    }

    [[nodiscard]] virtual MenuOpenerState GetState() const { return state_; }
    // A change is drawn at once with `now`, else at the next update.
    virtual void SetState(MenuOpenerState state, bool now);

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    void DrawContent(const CDrawArea& area) override;
    void MouseEnter(const CPointerEvent& event) override { MouseMove(event); }
    void MouseMove(const CPointerEvent&) override { SetState({.pressed = state_.pressed, .rollover = true}, true); }
    void MouseInside(const CPointerEvent& event) override { MouseMove(event); }
    void MouseLeave() override { SetState({.pressed = state_.pressed}, true); }

protected:
    virtual void DrawIcon(const CDrawArea& area, const CDoubleRect& rect);

private:
    [[nodiscard]] IconStateFlags GetLook() const { return {IsEnabled(), IsActive(), state_.pressed, state_.rollover}; }

    // SliderPopupOpener
    [[nodiscard]] CDoubleRect GetOpenerRect() const override { return GetContentRect(); }
    [[nodiscard]] MenuPlacement PlacePopup() const override { return GetPopupPlacement(GetContentRect()); }
    void ShowPopupOpen(bool open) override { SetState({.pressed = open, .rollover = state_.rollover}, true); }

    std::unique_ptr<CButtonGraphic> graphic_;  // Never null.
    CStateIconSet icon_;
    CDoublePoint iconOffset_;
    MenuPosition position_;
    MenuOpenerState state_;
};

}  // namespace Welkin

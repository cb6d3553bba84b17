// A number field in a well, beside an arrow that opens a slider in a popup. The two are kept in step, and whatever
// either reports goes up under this control's ID.
#pragma once

#include "welkin/controls/popups/WellGeometry.h"
#include "welkin/controls/sliders/SliderPopupOpener.h"
#include "welkin/controls/text/CEditNumber.h"

namespace Welkin {

class CEditPopupSlider : public SliderPopupOpener {
public:
    CEditPopupSlider(CView* parent, UlxGeneratorContext& context);
    ~CEditPopupSlider() override { CEditPopupSlider::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // Null once the field has been deleted; the operations on it then do nothing.
    [[nodiscard]] CEditNumber* GetNumberField() const { return field_; }
    [[nodiscard]] bool IsIndeterminate() const { return field_ != nullptr && field_->IsIndeterminate(); }
    void SetIndeterminate(bool on);
    // On the user's behalf, by the major or the minor increment.
    virtual void StepUp(bool major) { StepBy(GetIncrement(major)); }
    virtual void StepDown(bool major) { StepBy(-GetIncrement(major)); }

    [[nodiscard]] virtual CDoubleRect GetWellFrame() const { return WellGeometry{GetContentRect()}.Frame(); }
    [[nodiscard]] virtual CDoubleRect GetWellInterior() const { return WellGeometry{GetContentRect()}.Well(); }
    [[nodiscard]] virtual CDoubleRect GetArrowRect() const { return WellGeometry{GetContentRect()}.Arrow(); }
    virtual void UpdateArrowHot(CDoublePoint point) { SetArrowState({arrow_.pressed, HitsOpener(point)}); }

    // CSliderControl
    void SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum) override;

    // CPane
    bool ShortcutKeyPressed(const CKeyboardMessage& message) override;
    [[nodiscard]] bool AcceptsLabelAction() const override { return IsOperable(); }
    void LabelAction(const CPointerEvent& event, double delta, EChangeKind kind) override;

    // CView
    void RemoveChild(CPane* child) override;
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    [[nodiscard]] CDoublePoint GetPreferredSize() const override;
    void DrawContent(const CDrawArea& area) override;
    void MouseEnter(const CPointerEvent& event) override { UpdateArrowHot(event.position); }
    void MouseMove(const CPointerEvent& event) override { UpdateArrowHot(event.position); }
    void MouseLeave() override { SetArrowState({.pressed = arrow_.pressed}); }

    // CMessenger: a keyboard target that is given to the control lands in its field.
    [[nodiscard]] CMessenger* GetSelfIfReady() override;
    [[nodiscard]] CMessenger* FindReadyUpward() override;
    bool HandleValue(const CValueMessage& message) override;
    bool HandleKey(const CKeyboardMessage& message) override;

private:
    void CreateField(const UlxGeneratorContext& context);
    [[nodiscard]] bool IsOperable() const { return field_ != nullptr && IsVisible() && IsActive() && IsEnabled(); }
    [[nodiscard]] CNumber GetIncrement(bool major) const;
    void StepBy(CNumber delta);
    void SetArrowState(MenuOpenerState state);

    // SliderPopupOpener
    [[nodiscard]] CDoubleRect GetOpenerRect() const override { return GetArrowRect(); }
    [[nodiscard]] MenuPlacement PlacePopup() const override;
    void ShowPopupOpen(bool open) override { SetArrowState({.pressed = open}); }
    void PopupValueChanged() override;

    CEditNumber* field_ = nullptr;
    MenuOpenerState arrow_;
};

}  // namespace Welkin

// A number field at the top right and a slider along the bottom, kept in step and presented as one control: whatever
// either part reports goes up under this control's ID. A label inside it is linked to it for its mnemonic and for
// scrubbing.
#pragma once

#include "welkin/controls/sliders/CZanthSlider.h"
#include "welkin/controls/text/CEditNumber.h"

namespace Welkin {

class CStaticText;

// The "frame_interior" codes of the room left and right of the number field. It reaches down to the slider or, for a
// row, only as far as the field.
inline constexpr std::int32_t kEditSliderLeft = 0;
inline constexpr std::int32_t kEditSliderLeftRow = 1;
inline constexpr std::int32_t kEditSliderRight = 2;
inline constexpr std::int32_t kEditSliderRightRow = 3;

class CEditSlider : public CPane, public CSliderControl {
public:
    CEditSlider(CView* parent, UlxGeneratorContext& context);
    ~CEditSlider() override { CEditSlider::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // Null once the part has been deleted; the operations on a missing part do nothing.
    [[nodiscard]] CEditNumber* GetNumberField() const { return field_; }
    [[nodiscard]] CZanthSlider* GetSlider() const { return slider_; }

    void SetSliderFill(const SliderFill& fill, bool now);
    void SetSliderCustomFill(SliderFillCallback callback, void* data, bool now);
    void ResetSliderFill(bool now) { SetSliderFill({}, now); }
    void InvalidateSliderFill(bool now);
    void SetSliderTicks(ESliderTicks ticks, CNumber location, bool now);
    void SetSliderValueMapper(const SliderValueMapper& mapper);
    void SetSliderDefault(CNumber value);
    void ClearSliderDefault();
    void SetSliderShiftDefault(CNumber value);
    void ClearSliderShiftDefault();

    void SetMinorIncrement(CNumber increment);
    void SetMajorIncrement(CNumber increment);
    [[nodiscard]] bool IsIndeterminate() const { return field_ != nullptr && field_->IsIndeterminate(); }
    void SetIndeterminate(bool on);

    // CSliderControl
    void SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum) override;

    // CPane
    bool ShortcutKeyPressed(const CKeyboardMessage& message) override;
    [[nodiscard]] bool AcceptsLabelAction() const override { return slider_ != nullptr && IsOperable(); }
    void LabelAction(const CPointerEvent& event, double delta, EChangeKind kind) override;

    // CView
    void RemoveChild(CPane* child) override;
    [[nodiscard]] CDoubleRect GetLayoutRect(std::int32_t code) const override;
    [[nodiscard]] CDoublePoint GetMinimumSize() const override { return StackParts(&CView::GetMinimumSize); }
    [[nodiscard]] CDoublePoint GetPreferredSize() const override { return StackParts(&CView::GetPreferredSize); }
    void SetTrackerIdle(bool on) override;

    // CMessenger
    bool HandleValue(const CValueMessage& message) override;
    bool HandleKey(const CKeyboardMessage& message) override;

protected:
    // CView
    void FinishCreate() override;

private:
    // As they were at creation, from the content rectangle's edges.
    struct PartOffsets {
        double halfEnd = 0.0;
        double fieldLeft = 0.0;
        double rightGap = 0.0;
        double fieldBottom = 0.0;
        double sliderTop = 0.0;
    };

    CEditSlider(CView* parent, UlxGeneratorContext& context, const SliderRange& range);

    void CreateParts(UlxGeneratorContext& context);
    [[nodiscard]] bool IsOperable() const { return IsVisible() && IsActive() && IsEnabled(); }
    [[nodiscard]] CStaticText* FindLabel() const;
    [[nodiscard]] CDoublePoint StackParts(CDoublePoint (CView::*sizeOf)() const) const;
    void ShowValueInField();

    CEditNumber* field_ = nullptr;
    CZanthSlider* slider_ = nullptr;
    CNumber minorIncrement_;
    CNumber majorIncrement_;
    PartOffsets offsets_;
};

}  // namespace Welkin

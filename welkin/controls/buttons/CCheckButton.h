// A native check box that is off, on or mixed, and reports each click as a CValMsg<EButtonValue>.
#pragma once

#include "welkin/controls/buttons/CSystemButton.h"

namespace Welkin {

class CCheckButton : public CSystemButton {
public:
    static constexpr double kHeight = 16.0;
    static constexpr double kLabelOffset = 21.0;

    CCheckButton(CView* parent, UlxGeneratorContext& context);
    CCheckButton(CView* parent, const ViewSetup& setup, const CFontState& font, const CUtf8String& label,
                 EButtonValue value);
    ~CCheckButton() override { CCheckButton::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // CButtonControl
    [[nodiscard]] EButtonValue GetValue() const override { return value_; }
    void SetValue(EButtonValue value) override;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;

protected:
    // CSystemButton
    void Clicked(CModifierKeys modifiers, double time) override;
    void DrawFace(CSystemPort& port, const CDoubleRect& face) override;

    // CNativePane
    LRESULT HandleKeyMessage(const NativeMessage& message) override;
    LRESULT HandleOtherMessage(const NativeMessage& message) override;

private:
    void Create(const CUtf8String& label, EButtonValue value);

    EButtonValue value_ = EButtonValue::kOff;  // An owner-drawn native button keeps none.
};

}  // namespace Welkin

// A native radio button. A click only sends its ID as a command: the group pane around it decides which one is on.
#pragma once

#include "welkin/controls/buttons/CSystemButton.h"

namespace Welkin {

class CRadioButton : public CSystemButton {
public:
    CRadioButton(CView* parent, UlxGeneratorContext& context);
    ~CRadioButton() override { CRadioButton::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    [[nodiscard]] bool IsTriState() const { return triState_; }

    // CButtonControl: there is no neutral state; setting it turns the button off.
    [[nodiscard]] EButtonValue GetValue() const override { return on_ ? EButtonValue::kOn : EButtonValue::kOff; }
    void SetValue(EButtonValue value) override;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;

protected:
    // CSystemButton
    void Clicked(CModifierKeys modifiers, double time) override;
    void DrawFace(CSystemPort& port, const CDoubleRect& face) override;

    // CNativePane
    LRESULT HandleOtherMessage(const NativeMessage& message) override;

private:
    bool on_ = false;  // An owner-drawn native button keeps no state.
    bool triState_;
};

}  // namespace Welkin

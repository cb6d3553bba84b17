// A native button that sends its ID as a command, and may be the one that Return or Escape presses.
#pragma once

#include "welkin/controls/buttons/CSystemButton.h"

namespace Welkin {

// A push button is as large as its label and these.
[[nodiscard]] double PushButtonHeightForFont(const FontMetrics& metrics);
[[nodiscard]] double PushButtonExtraWidth();

struct PushButtonRoles {
    bool isDefault = false;
    bool isCancel = false;
};

class CPushButton : public CSystemButton, public WindowButton {
public:
    static constexpr double kLeastPreferredWidth = 80.0;

    CPushButton(CView* parent, UlxGeneratorContext& context);
    CPushButton(CView* parent, const ViewSetup& setup, const CFontState& font, const CUtf8String& label,
                PushButtonRoles roles = {});
    ~CPushButton() override { CPushButton::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // Each takes the role from whichever button of the window has it.
    void MakeDefault();
    void MakeCancel();
    void ShowAsDefault(bool on);

    // WindowButton
    [[nodiscard]] CView& GetButtonView() override { return *this; }
    [[nodiscard]] CButtonControl& GetButtonControl() override { return *this; }
    [[nodiscard]] bool IsDefaultButton() const override { return roles_.isDefault; }
    [[nodiscard]] bool IsCancelButton() const override { return roles_.isCancel; }
    void SetDefaultFlag(bool on) override { roles_.isDefault = on; }
    void SetCancelFlag(bool on) override { roles_.isCancel = on; }
    void SetShowsDefault(bool on) override { ShowAsDefault(on); }

    // CButtonControl
    [[nodiscard]] EButtonValue GetValue() const override { return EButtonValue::kOff; }
    void SetValue(EButtonValue) override {}

    // CPane
    void Dispose() override;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    [[nodiscard]] CDoublePoint GetPreferredSize() const override;
    void MouseEnter(const CPointerEvent&) override { SetRollover(true); }
    void MouseLeave() override { SetRollover(false); }

protected:
    // CSystemButton
    void Clicked(CModifierKeys modifiers, double time) override;
    void DrawFace(CSystemPort& port, const CDoubleRect& face) override;

    // CMessenger
    void BecameTarget() override { Refresh(true); }
    void ResignedTarget() override { Refresh(true); }

private:
    void Create(const CUtf8String& label);
    void SetRollover(bool on);
    [[nodiscard]] bool HasGroupLook() const;

    PushButtonRoles roles_;
    bool showsDefault_ = false;
    bool rollover_ = false;
};

}  // namespace Welkin

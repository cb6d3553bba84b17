// The base of the buttons that the framework draws: a value, the looks of a press, and the click that ends one.
#pragma once

#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/views/core/CButtonControl.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

// Which of a skinned face's six images suits these flags.
[[nodiscard]] IconState ControlStateIndex(const IconStateFlags& flags);

struct ButtonState {
    EButtonValue value = EButtonValue::kOff;
    bool tracked = false;  // A press is being followed.
    bool pressed = false;  // The pointer is inside during that press, or a keyboard click is showing.
    bool rollover = false;

    bool operator==(const ButtonState&) const = default;
};

class CCustomButton : public CPane, public CButtonControl {
public:
    // Both layout forms read the kind, the value and the label.
    CCustomButton(CView* parent, UlxGeneratorContext& context);
    CCustomButton(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup);
    CCustomButton(CView* parent, const ViewSetup& setup, EButtonKind kind, EButtonValue value);
    ~CCustomButton() override { CCustomButton::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    [[nodiscard]] const CUtf8String& GetLabel() const { return label_; }
    [[nodiscard]] virtual ButtonState GetState() const { return state_; }
    // A change is drawn at once with `redraw`, else at the next update.
    virtual void SetState(const ButtonState& state, bool redraw);
    [[nodiscard]] virtual IconState GetDrawState() const;

    [[nodiscard]] virtual bool HitTest(CDoublePoint point) const { return BoundsContain(point); }
    // A push or radio button sends its command, a check button toggles and reports; other kinds do nothing.
    virtual void ClickAction(CModifierKeys modifiers, double time);

    // CButtonControl. Click holds the pressed look, and the thread, for a fifth of a second.
    bool Click() override;
    [[nodiscard]] EButtonValue GetValue() const override { return state_.value; }
    void SetValue(EButtonValue value) override;

    // CView
    void DrawContent(const CDrawArea& area) override;
    void MouseEnter(const CPointerEvent& event) override;
    void MouseMove(const CPointerEvent&) override { SetRollover(true); }
    void MouseInside(const CPointerEvent&) override { SetRollover(true); }
    void MouseLeave() override;
    void LeftMouseDown(const CMouseEvent& event) override;
    void RightMouseDown(const CMouseEvent& event) override { LeftMouseDown(event); }

protected:
    // For a class whose kind and first value are not up to the layout.
    CCustomButton(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup, EButtonKind kind,
                  EButtonValue value);

    // Draws what the face carries into `rect`, the room that the face leaves for it.
    virtual void DrawLabel(const CDrawArea& area, const CDoubleRect& rect);
    [[nodiscard]] virtual CRegion GetFaceRegion() const { return CRegion(GetContentRect()); }

    // CMessenger
    void BecameTarget() override { SetTargetHighlight(true); }
    void ResignedTarget() override { SetTargetHighlight(false); }

private:
    void SetRollover(bool on);
    void SetTargetHighlight(bool on);

    ButtonState state_;
    CUtf8String label_;
    bool targetHighlight_ = false;
};

}  // namespace Welkin

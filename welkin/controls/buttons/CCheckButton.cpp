/*
 * Draws a native check box and holds its value, which the owner-drawn window does not keep.
 * SetValue does not store a value itself: it sends BM_SETCHECK, and the handler for that message
 * stores the value and repaints. A click, or one of the keys for checking and clearing, ends in
 * Clicked, which toggles and then passes the new and the old value up.
 */
#include "welkin/controls/buttons/CCheckButton.h"

#include "welkin/controls/ControlLook.h"
#include "welkin/controls/buttons/GlyphLabel.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/storage/Localization.h"

namespace Welkin {

namespace {

// Values are cast straight to and from the numbers that BM_SETCHECK and BM_GETCHECK carry, so the
// two sets must agree.
static_assert(static_cast<int>(EButtonValue::kOff) == BST_UNCHECKED &&
              static_cast<int>(EButtonValue::kOn) == BST_CHECKED &&
              static_cast<int>(EButtonValue::kNeutral) == BST_INDETERMINATE);

CheckState ToCheckState(EButtonValue value) {
    switch (value) {
        case EButtonValue::kOn: return CheckState::kChecked;
        case EButtonValue::kNeutral: return CheckState::kMixed;
        default: return CheckState::kUnchecked;
    }
}

}  // namespace

CCheckButton::CCheckButton(CView* parent, UlxGeneratorContext& context)
    : CSystemButton(parent, context, ReadControlFont(context), kCheckButton) {
    Create(ReadButtonLabel(context), ReadButtonValue(context));
}

CCheckButton::CCheckButton(CView* parent, const ViewSetup& setup, const CFontState& font, const CUtf8String& label,
                           EButtonValue value)
    : CSystemButton(parent, setup, font, kCheckButton) {
    Create(label, value);
}

void CCheckButton::Create(const CUtf8String& label, EButtonValue value) {
    CreateButtonWindow(label);
    // The native window has to exist first, because the value reaches it as a message. A first
    // value of kOff equals the initial value_ and sends nothing.
    CCheckButton::SetValue(value);
}

void CCheckButton::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    const CDoublePoint size =
        MeasureGlyphAndLabel(*container.GetPort(), Localized(ReadButtonLabel(context)), ReadControlFont(context));
    context.record.FillUnsetSize(ReadPadWidth(context) + size.x, ReadPadHeight(context) + size.y);
}

CDoublePoint CCheckButton::GetMinimumSize() const {
    return MeasureGlyphAndLabel(*this);
}

void CCheckButton::SetValue(EButtonValue value) {
    if (value != value_) {
        // value_ changes when this message arrives in HandleOtherMessage. A value above kNeutral
        // is sent as BST_UNCHECKED, since the handler would refuse the number.
        SendNativeMessage(BM_SETCHECK, value <= EButtonValue::kNeutral ? static_cast<WPARAM>(value) : BST_UNCHECKED);
    }
}

void CCheckButton::Clicked(CModifierKeys modifiers, double time) {
    // The old value must be read before Toggle, as the report carries both: the new one from
    // value_, the earlier one from here.
    const EButtonValue old = value_;
    Toggle();
    PassValueUp(CValMsg<EButtonValue>(this, modifiers, time, GetID(), EChangeKind::kChanged, value_, old, old));
}

// As in the system's check boxes, "+" and "=" check it and "-" clears it. An owner-drawn one does not do so itself.
LRESULT CCheckButton::HandleKeyMessage(const NativeMessage& message) {
    const CKeyboardMessage key(message.id, message.wParam, message.lParam);
    const char32_t character = key.GetCharacter();
    if (key.GetModifiers().HasCommand() || (character != '+' && character != '=' && character != '-')) {
        return CSystemButton::HandleKeyMessage(message);
    }
    ResetKeyRepeat();
    // The click happens only if it would change the box in the direction asked for. With "+" on a
    // checked box the test is true == false, so nothing is clicked, yet the key still counts as
    // handled.
    if (key.IsKeyChar() && IsOn() == (character == '-')) {
        Clicked(key.GetModifiers(), key.GetTime());
    }
    return 0;
}

LRESULT CCheckButton::HandleOtherMessage(const NativeMessage& message) {
    switch (message.id) {
        case BM_GETCHECK: return static_cast<LRESULT>(value_);
        case BM_SETCHECK:
            // A number out of range leaves the value as it was. WPARAM is unsigned, so a negative
            // number arrives as a huge one and is refused too.
            if (message.wParam <= BST_INDETERMINATE) {
                value_ = static_cast<EButtonValue>(message.wParam);
            }
            RepaintNativeWindow();
            return 0;
        default: return CSystemButton::HandleOtherMessage(message);
    }
}

void CCheckButton::DrawFace(CSystemPort& port, const CDoubleRect& face) {
    const WidgetState state = GetNativeState();
    SkinFor(*this, face, port).DrawCheckBox(face, ToCheckState(value_), state);
    DrawLabelAfterGlyph(*this, port, face, state.enabled, GetLabelOptions(), LabelInk::kHighContrastText);
}

}  // namespace Welkin

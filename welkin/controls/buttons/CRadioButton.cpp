/*
 * Adapts the shared native button to a radio button whose state lives here, not in the system
 * control. Setting a value sends BM_SETCHECK to the button's own window; the message handler
 * stores the flag and repaints, and DrawFace then reads that flag. A click changes nothing here:
 * it goes up as a command, and the state changes only when an owner sets the value.
 */
#include "welkin/controls/buttons/CRadioButton.h"

#include "welkin/controls/ControlLook.h"
#include "welkin/controls/buttons/CCheckButton.h"
#include "welkin/controls/buttons/GlyphLabel.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/layout/attributes/ControlAttributes.h"

namespace Welkin {

CRadioButton::CRadioButton(CView* parent, UlxGeneratorContext& context)
    : CSystemButton(parent, context, ReadControlFont(context), kRadioButton), triState_(ReadTriState(context)) {
    SetDrawBuffer(false);
    CreateButtonWindow(ReadButtonLabel(context));
    // Comes after the window is created, because SetValue reaches on_ only through a message to
    // that window.
    CRadioButton::SetValue(ReadButtonValue(context));
}

void CRadioButton::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    CCheckButton::MeasureLayout(container, context);
}

CDoublePoint CRadioButton::GetMinimumSize() const {
    return MeasureGlyphAndLabel(*this);
}

void CRadioButton::SetValue(EButtonValue value) {
    // Setting the value it already has sends no message and causes no repaint. Neutral compares
    // unequal to both states, so it goes through and is sent as BST_UNCHECKED.
    if (value != GetValue()) {
        SendNativeMessage(BM_SETCHECK, value == EButtonValue::kOn ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CRadioButton::Clicked(CModifierKeys modifiers, double time) {
    PassCommandUp(CCommandMessage(this, modifiers, time, GetID()));
}

LRESULT CRadioButton::HandleOtherMessage(const NativeMessage& message) {
    switch (message.id) {
        case BM_GETCHECK: return on_ ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            // Only BST_CHECKED turns the button on; BST_INDETERMINATE counts as off.
            on_ = message.wParam == BST_CHECKED;
            RepaintNativeWindow();
            return 0;
        default: return CSystemButton::HandleOtherMessage(message);
    }
}

void CRadioButton::DrawFace(CSystemPort& port, const CDoubleRect& face) {
    const WidgetState state = GetNativeState();
    SkinFor(*this, face, port).DrawRadioButton(face, on_, state);
    DrawLabelAfterGlyph(*this, port, face, state.enabled, GetLabelOptions(), LabelInk::kText);
}

}  // namespace Welkin

/*
 * Keeps the value and the looks of a drawn button in one ButtonState, and paints the face and
 * label from it. An accepted press runs a CButtonTracker, which shows the pointer going in and out
 * through SetState and calls ClickAction after a release inside. ClickAction then changes the
 * value or sends the command, according to the button's kind. GetState and SetState are virtual,
 * so changes to the looks go through them rather than straight to state_.
 */
#include "welkin/controls/buttons/CCustomButton.h"

#include "welkin/controls/ControlLook.h"
#include "welkin/controls/buttons/CButtonTracker.h"
#include "welkin/controls/buttons/KeyboardClick.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

namespace {

constexpr double kDefaultSide = 18.0;
constexpr double kLabelInset = 2.0;

}  // namespace

// The order of the tests is the order of precedence: disabled, inactive, pressed, rollover. A
// button that is enabled, active, pressed and under the pointer gets kPressed, and a disabled one
// that is also inactive gets kExtra.
IconState ControlStateIndex(const IconStateFlags& flags) {
    if (!flags.enabled) {
        return flags.active ? IconState::kDisabled : IconState::kExtra;
    }
    if (!flags.active) {
        return IconState::kInactive;
    }
    if (flags.pressed) {
        return IconState::kPressed;
    }
    return flags.rollover ? IconState::kRollover : IconState::kNormal;
}

CCustomButton::CCustomButton(CView* parent, UlxGeneratorContext& context)
    : CCustomButton(parent, context, ReadViewSetup(parent, context)) {}

CCustomButton::CCustomButton(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup)
    : CCustomButton(parent, context, setup, ReadButtonKind(context), ReadButtonValue(context)) {}

CCustomButton::CCustomButton(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup, EButtonKind kind,
                             EButtonValue value)
    : CPane(parent, context, setup),
      CButtonControl(kind),
      state_{.value = value},
      label_(Localized(ReadButtonLabel(context))) {}

// The label stays empty in this form, as there is no layout to read it from.
CCustomButton::CCustomButton(CView* parent, const ViewSetup& setup, EButtonKind kind, EButtonValue value)
    : CPane(parent, setup), CButtonControl(kind), state_{.value = value} {}

void CCustomButton::MeasureLayout(CView&, UlxGeneratorContext& context) {
    context.record.FillUnsetSize(kDefaultSide, kDefaultSide);
}

void CCustomButton::SetState(const ButtonState& state, bool redraw) {
    // The new state is stored before the comparison with the old one. An unchanged state asks for
    // no drawing, so MouseMove can set the rollover each time it is called.
    if (std::exchange(state_, state) != state) {
        RefreshOwnRegion(GetFaceRegion(), redraw);
    }
}

void CCustomButton::SetValue(EButtonValue value) {
    if (std::exchange(state_.value, value) != value) {
        // The drawing is left to the next update. ClickAction forces that update itself before it
        // reports.
        RefreshOwnRegion(GetFaceRegion(), false);
    }
}

IconState CCustomButton::GetDrawState() const {
    return ControlStateIndex(
        {.enabled = IsEnabled(), .active = IsActive(), .pressed = state_.pressed, .rollover = state_.rollover});
}

void CCustomButton::ClickAction(CModifierKeys modifiers, double time) {
    if (GetButtonKind() == kCheckButton) {
        const EButtonValue old = GetValue();
        Toggle();
        // The new look is drawn before the message goes up, because the receiver may open a modal
        // window or delete the button. For the same reason, passing the message is the last step
        // in both branches.
        UpdateOwn();
        PassValueUp(CValMsg<EButtonValue>(this, modifiers, time, GetID(), EChangeKind::kChanged, GetValue(), old, old));
    } else if (GetButtonKind() == kPushButton || GetButtonKind() == kRadioButton) {
        UpdateOwn();
        PassCommandUp(CCommandMessage(this, modifiers, time, GetID()));
    }
}

bool CCustomButton::Click() {
    return ShowAndPerformClick(*this);
}

void CCustomButton::LeftMouseDown(const CMouseEvent& event) {
    if (IsActive() && IsEnabled()) {
        // The tracker lives on the stack for the whole press. Its click may delete this button, so
        // no member may be used after Track returns.
        CButtonTracker(*this).Track(event);
    }
}

void CCustomButton::SetRollover(bool on) {
    // The whole state is read and written back, so that the value and a press in progress are
    // kept.
    ButtonState state = GetState();
    state.rollover = on;
    SetState(state, true);
}

void CCustomButton::MouseEnter(const CPointerEvent&) {
    SetRollover(true);
    // SetRollover refreshes the face region, and only on a change. This refreshes the interior in
    // either case.
    RefreshInterior(true);
}

void CCustomButton::MouseLeave() {
    SetRollover(false);
    RefreshInterior(true);
}

void CCustomButton::SetTargetHighlight(bool on) {
    targetHighlight_ = on;
    RefreshInterior(true);
}

void CCustomButton::DrawContent(const CDrawArea& area) {
    // The parent comes first, so that it shows wherever the face does not cover the view.
    DrawParentBehind(area);
    const CDoubleRect face = GetContentRect();
    // An inactive button is drawn as a disabled one, and the target highlight is shown as the
    // focus.
    SkinFor(*this, area)
        .DrawButton(face, {.enabled = IsEnabledOwn() && IsActive(),
                           .pressed = state_.pressed,
                           .focused = targetHighlight_,
                           .rollover = state_.rollover});
    // The inset applies on each side: a face of 18 by 18 leaves 14 by 14 for the label.
    DrawLabel(area, face.InsetBy(kLabelInset, kLabelInset));
}

void CCustomButton::DrawLabel(const CDrawArea& area, const CDoubleRect& rect) {
    const bool live = IsEnabledOwn() && IsActive();
    const TextOptions options = kText_Mnemonic | (live ? kText_Plain : kText_Disabled) | GetCueOptions(*this);
    CFontState font = GetControlFont();
    // A foreground pen set for this active or inactive state takes precedence over the theme's
    // text color.
    font.SetColor(HasForegroundPen(IsActive()) ? GetForegroundPen().GetColor() : GetDrawTools()->GetTextColor());
    area.GetPort().DrawTextInRectWithFont(label_, rect, font, kAlign_Center, kAlign_Center, options);
}

}  // namespace Welkin

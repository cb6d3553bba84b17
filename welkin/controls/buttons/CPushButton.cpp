/*
 * Runs a native push button that can be the default or the cancel button of its window. Create
 * makes the native control and then registers the button with the window, and Dispose takes it out
 * again before the base class cleans up. Changes of role are requested from the window. DrawFace
 * paints either a capsule or an ordinary face, depending on the buttons around it, and a click
 * goes up as a command.
 */
#include "welkin/controls/buttons/CPushButton.h"

#include <algorithm>

#include "welkin/controls/ControlLook.h"
#include "welkin/graphics/ports/LineHeight.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

namespace {

constexpr double kExtraWidth = 26.0;
constexpr double kExtraHeight = 12.0;

// Accepts null and panes of other types: the cast then gives null and the answer is false.
bool HasRole(const CPane* pane) {
    const auto* button = dynamic_cast<const CPushButton*>(pane);
    return button != nullptr && (button->IsDefaultButton() || button->IsCancelButton());
}

// Disabled comes before pressed. The special pressed color belongs to the group look only, so an
// ordinary button keeps its text color while pressed.
CColor GetLabelColor(const WidgetState& state, bool groupLook) {
    CDrawTools& tools = *GetDrawTools();
    if (!state.enabled) {
        return tools.GetDisabledTextColor();
    }
    return state.pressed && groupLook ? tools.GetThemeColor31() : tools.GetHighContrastTextColor();
}

}  // namespace

// A line height of 15 gives a button 27 high. GetMinimumSize relies on this too, so the two agree.
double PushButtonHeightForFont(const FontMetrics& metrics) {
    return GetLineHeight(metrics) + kExtraHeight;
}

double PushButtonExtraWidth() {
    return kExtraWidth;
}

CPushButton::CPushButton(CView* parent, UlxGeneratorContext& context)
    : CSystemButton(parent, context, ReadPushButtonFont(context), ReadButtonKind(context)),
      roles_{.isDefault = ReadDefaultButton(context), .isCancel = ReadCancelButton(context)} {
    Create(ReadButtonLabel(context));
}

CPushButton::CPushButton(CView* parent, const ViewSetup& setup, const CFontState& font, const CUtf8String& label,
                         PushButtonRoles roles)
    : CSystemButton(parent, setup, font, kPushButton), roles_(roles) {
    Create(label);
}

void CPushButton::Create(const CUtf8String& label) {
    if (CWindow* window = GetWindow()) {
        // This records the look the button starts with, so a later ShowAsDefault with the same
        // value sends no message.
        showsDefault_ = roles_.isDefault;
        CreateButtonWindow(label);
        // Registration comes last because ShowAsDefault does nothing until there is a native
        // handle.
        window->AddButton(this);
    }
}

void CPushButton::Dispose() {
    if (CWindow* window = GetWindow()) {
        // The window must let go of the button while it is still whole, or it would be left with a
        // pointer to a disposed one.
        window->RemoveButton(this);
    }
    CSystemButton::Dispose();
}

void CPushButton::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    CSystemPort& port = *container.GetPort();
    const CFontState font = ReadPushButtonFont(context);
    const double labelWidth = port.MeasureTextWithFont(Localized(ReadButtonLabel(context)), font, kText_Mnemonic);
    context.record.FillUnsetSize(labelWidth + ReadPadWidth(context, kExtraWidth),
                                 GetLineHeight(port.GetFontMetricsFor(font)) + ReadPadHeight(context, kExtraHeight));
}

CDoublePoint CPushButton::GetMinimumSize() const {
    // Text cannot be measured without a port, so the size is then empty.
    if (GetPort() == nullptr) {
        return {};
    }
    return {GetPort()->MeasureTextWithFont(GetText(), GetFont(), kText_Mnemonic) + kExtraWidth,
            PushButtonHeightForFont(GetPort()->GetFontMetricsFor(GetFont()))};
}

CDoublePoint CPushButton::GetPreferredSize() const {
    const CDoublePoint minimum = GetMinimumSize();
    // Only the width has a lower limit. A short label widens the button to kLeastPreferredWidth,
    // and the height remains the minimum one.
    return {std::max(minimum.x, kLeastPreferredWidth), minimum.y};
}

void CPushButton::MakeDefault() {
    if (CWindow* window = GetWindow()) {
        window->MakeDefaultButton(this);
    }
}

void CPushButton::MakeCancel() {
    if (CWindow* window = GetWindow()) {
        window->MakeCancelButton(this);
    }
}

void CPushButton::ShowAsDefault(bool on) {
    // The handle is tested first, so that without one showsDefault_ keeps its value and a later
    // call can still see the difference. The message's redraw flag is set only for a visible
    // button.
    if (GetNativeHandle() != nullptr && std::exchange(showsDefault_, on) != on) {
        SendNativeMessage(BM_SETSTYLE, BS_NOTIFY | BS_MULTILINE | (on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), IsVisible());
    }
}

void CPushButton::Clicked(CModifierKeys modifiers, double time) {
    PassCommandUp(CCommandMessage(this, modifiers, time, GetID()));
}

void CPushButton::SetRollover(bool on) {
    rollover_ = on;
    Refresh(true);
}

// The buttons that close a dialog, and those that stand with them, are capsules.
bool CPushButton::HasGroupLook() const {
    // The children include this button, so its own role is enough. The search runs at each drawing
    // and picks up roles that have changed since. Unless the kind is kCTAGroupButton, the button
    // needs a parent here.
    return GetButtonKind() == kCTAGroupButton || std::ranges::any_of(GetParent()->GetChildren(), HasRole);
}

void CPushButton::DrawFace(CSystemPort& port, const CDoubleRect& face) {
    WidgetState state = GetNativeState();
    state.isDefault = IsDefaultButton();
    // Rollover gives way to a press, so the skin does not get both at once.
    state.rollover = rollover_ && !state.pressed;
    const bool groupLook = HasGroupLook();
    CWidgetSkin skin = SkinFor(*this, face, port);
    groupLook ? skin.DrawPushButton(face, state) : skin.DrawButton(face, state);

    CFontState font = GetFont();
    // The color is set on a local copy, chosen anew for each drawing from the state and the look.
    font.SetColor(GetLabelColor(state, groupLook));
    port.DrawTextInRectWithFont(GetText(), face, font, kAlign_Center, kAlign_Center, GetLabelOptions());
}

}  // namespace Welkin

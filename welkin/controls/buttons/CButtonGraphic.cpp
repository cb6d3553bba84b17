#include "welkin/controls/buttons/CButtonGraphic.h"

#include "welkin/controls/buttons/CCustomButton.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {

void CButtonGraphic::SetMode(const IconStateFlags& flags, bool isTarget) {
    mode_ = ControlStateIndex(flags);
    flagged_ = isTarget && flags.enabled && flags.active;
}

CDoubleRect CButtonGraphic::GetContentRect() const {
    return InsetBySides(rect_, GetFrameInsets());
}

double CButtonGraphic::GetPreferredWidth() const {
    return GetContentWidth() + SumOfSides(GetFrameInsets()).x;
}

double CButtonGraphic::GetPreferredHeight() const {
    return GetContentHeight() + SumOfSides(GetFrameInsets()).y;
}

CDoublePoint CButtonGraphic::GetSizeAround(CDoublePoint content) const {
    return content + SumOfSides(GetFrameInsets()) + SumOfSides(GetOutsets());
}

void CButtonGraphic::Draw(CSystemPort& port) {
    using Self = CButtonGraphic;
    using Face = void (Self::*)(CSystemPort&);
    // By IconState, and then off, on, neutral.
    static constexpr Face kFaces[][3] = {
        {&Self::DrawNormalOff, &Self::DrawNormalOn, &Self::DrawNormalNeutral},
        {&Self::DrawPressedOff, &Self::DrawPressedOn, &Self::DrawPressedNeutral},
        {&Self::DrawRolloverOff, &Self::DrawRolloverOn, &Self::DrawRolloverNeutral},
        {&Self::DrawInactiveOff, &Self::DrawInactiveOn, &Self::DrawInactiveNeutral},
        {&Self::DrawDisabledOff, &Self::DrawDisabledOn, &Self::DrawDisabledNeutral},
        {&Self::DrawDisabledInactiveOff, &Self::DrawDisabledInactiveOn, &Self::DrawDisabledInactiveNeutral},
    };

    if (flagged_ && mode_ == IconState::kNormal) {
        DrawNormalFlagged(port);
        return;
    }
    // A layout text can give any number as the value.
    const auto column = static_cast<std::size_t>(value_ <= EButtonValue::kNeutral ? value_ : EButtonValue::kOff);
    const Face face = kFaces[static_cast<std::size_t>(mode_)][column];
    (this->*face)(port);
}

void CButtonGraphic::DrawNormalFlagged(CSystemPort& port) {
    DrawSkinFace(port, {});
}

void CButtonGraphic::DrawNormalOn(CSystemPort& port) {
    DrawSkinFace(port, {.pressed = true});
}

void CButtonGraphic::DrawPressedOff(CSystemPort& port) {
    DrawSkinFace(port, {.pressed = true});
}

void CButtonGraphic::DrawInactiveOn(CSystemPort& port) {
    DrawSkinFace(port, {.enabled = false, .pressed = true});
}

void CButtonGraphic::FillBackground(CSystemPort& port) const {
    port.FillRect(rect_, owner_ != nullptr ? owner_->GetBackgroundPaint().paint : GetDrawTools()->GetFacePaint());
}

void CButtonGraphic::DrawSkinFace(CSystemPort& port, const WidgetState& state) const {
    std::optional<CColor> background;
    if (owner_ != nullptr) {
        background = owner_->GetBackgroundPaint().paint.GetColor();
    }
    CWidgetSkin(background, rect_, port).DrawButton(rect_, state);
}

}  // namespace Welkin

#include "welkin/controls/zoom/CZoomPanel.h"

#include "welkin/controls/ControlLook.h"
#include "welkin/controls/buttons/CIconButton.h"
#include "welkin/controls/scrollbars/ScrollBarMetrics.h"
#include "welkin/controls/sliders/SliderAxis.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/TypedAttributes.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {
namespace {

constexpr double kButtonWidth = 19;
constexpr double kPanelHeight = 18;
constexpr double kArrowFaceWidth = 17;
constexpr double kTextMargin = 2;

}  // namespace

bool ReadInScrollGap(const UlxGeneratorContext& context) {
    return GetBoolAttribute(context, "in_scroll_gap", false);
}

CZoomPanel::CZoomPanel(CView* parent, UlxGeneratorContext& context)
    : CPane(parent, context), inScrollGap_(ReadInScrollGap(context)) {
    MakeButtons();
}

CZoomPanel::CZoomPanel(CView* parent, const ViewSetup& setup, bool inScrollGap)
    : CPane(parent, setup), inScrollGap_(inScrollGap) {
    MakeButtons();
}

void CZoomPanel::MakeButtons() {
    CDoubleRect frame = GetContentRect();
    frame.right = frame.left + kButtonWidth;
    const ViewSetup minus{.frame = frame, .binding = kBind_Left | kBind_Bottom, .id = kZoomPanelDecButton};
    const ViewSetup plus{
        .frame = frame.OffsetBy(kButtonWidth, 0), .binding = kBind_Right | kBind_Bottom, .id = kZoomPanelIncButton};
    MakePane<CIconButton>(*this, minus, CStateIconSet::CStateIconSetNamed("ZoomMinus.png"), CDoublePoint(2, 0),
                          kButtonStyle_None);
    MakePane<CIconButton>(*this, plus, CStateIconSet::CStateIconSetNamed("ZoomPlus.png"), CDoublePoint(),
                          kButtonStyle_None);
}

void CZoomPanel::DefineLayoutConstants(UlxGeneratorContext& context) {
    DefineUlxConstant(context, "kZoomPanel_DefaultWidth", kZoomPanel_DefaultWidth);
}

void CZoomPanel::MeasureLayout(CView&, UlxGeneratorContext& context) {
    const CDoublePoint size = GetNaturalSize(ReadInScrollGap(context));
    context.record.FillUnsetSize(size.x, size.y);
}

CDoublePoint CZoomPanel::GetNaturalSize(bool inScrollGap) {
    return inScrollGap ? CDoublePoint(kZoomPanel_DefaultWidth, GetSystemScrollBarWidth())
                       : CDoublePoint(kZoomPanel_DefaultWidth + 1, kPanelHeight);
}

CIconButton* CZoomPanel::GetIncButton() const {
    return dynamic_cast<CIconButton*>(FindChildViewByID(kZoomPanelIncButton));
}

CIconButton* CZoomPanel::GetDecButton() const {
    return dynamic_cast<CIconButton*>(FindChildViewByID(kZoomPanelDecButton));
}

CDoubleRect CZoomPanel::GetButtonsRect() const {
    return CDoubleRect::FromOriginAndSize(GetPanelRect().TopLeft(), {2 * kButtonWidth, kPanelHeight});
}

CDoubleRect CZoomPanel::GetTextRect() const {
    CDoubleRect rect = GetPanelRect();
    rect.left += 2 * kButtonWidth;
    return rect;
}

CDoubleRect CZoomPanel::GetArrowRect() const {
    CDoubleRect rect = GetPanelRect();
    rect.left = rect.right - kButtonWidth;
    return rect;
}

void CZoomPanel::SetZoom(double zoom) {
    if (std::exchange(zoom_, zoom) != zoom) {
        InvalidateOwnRegion(CRegion(GetTextRect()));
    }
}

CUtf8String CZoomPanel::GetZoomText() const {
    CUtf8String text = format_;
    text.ReplaceParameter(0, CUtf8String::FromDoubleLocalized(zoom_ * 100, 1, NumberStyle::General));
    return text;
}

void CZoomPanel::SetMenu(CMenu* menu) {
    menu_ = menu;
    InvalidateOwnRegion(CRegion(GetTextRect()));
}

void CZoomPanel::SetState(MenuOpenerState state, bool now) {
    if (std::exchange(state_, state) != state) {
        RefreshOwnRegion(CRegion(GetArrowRect()), now);
    }
}

void CZoomPanel::UpdateRollover(const CPointerEvent& event) {
    const bool overArrow = CIntRect(GetArrowRect()).Contains(CIntPoint::FloorDoublePoint(event.position));
    SetState({.pressed = state_.pressed, .rollover = overArrow}, true);
}

void CZoomPanel::LeftMouseDown(const CMouseEvent& event) {
    const CDoubleRect text = GetTextRect();
    if (HitsRect(text, event.position)) {
        OpenMenuOnPress(*this, menu_, event, {.point = text.TopLeft(), .alignment = {0, 1}},
                        [this](MenuOpenerState state) { SetState(state, true); });
    }
}

ViewBackground CZoomPanel::GetBackgroundPaint() const {
    return {.paint = GetDrawTools()->GetBackgroundPaint()};
}

void CZoomPanel::DrawContent(const CDrawArea& area) {
    const CRegion text(GetTextRect());
    DrawClipped(area, area.GetRegion() - text, [this](const CDrawArea& part) { DrawParentBehind(part); });
    DrawClipped(area, area.GetRegion() & text, [this](const CDrawArea& part) { DrawPercentage(part); });
}

void CZoomPanel::DrawPercentage(const CDrawArea& area) const {
    CSystemPort& port = area.GetPort();
    const bool usable = IsEnabled() && IsActive();
    const CDoubleRect face = GetTextRect();
    SkinFor(*this, area).DrawPopupButton(face, kArrowFaceWidth, {.enabled = usable, .pressed = state_.pressed});

    CDoubleRect box = face.InsetBy(kTextMargin, kTextMargin);
    box.right -= kArrowFaceWidth;
    port.SetPen(GetDrawTools()->GetTextPen());
    port.DrawTextInRectWithFont(GetZoomText(), box, GetDrawTools()->GetUISmallFont(), kAlign_Center, kAlign_Center,
                                usable ? kText_PenColor : kText_Disabled);
}

}  // namespace Welkin

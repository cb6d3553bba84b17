#include "welkin/controls/buttons/CButton.h"

#include "welkin/controls/buttons/CButtonGraphic.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {

namespace {

constexpr CDoublePoint kSizeWithoutGraphic{16.0, 16.0};

ViewSetup GrownByOutsets(ViewSetup setup, const CButtonGraphic& graphic) {
    setup.frame = OutsetBySides(setup.frame, graphic.GetOutsets());
    return setup;
}

}  // namespace

CButton::CButton(CView* parent, UlxGeneratorContext& context)
    : CButton(parent, context, ReadViewSetup(parent, context)) {}

CButton::CButton(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup)
    : CButton(parent, context, setup, CreateButtonGraphic(context)) {}

CButton::CButton(CView* parent, const ViewSetup& setup, EButtonStyle style, EButtonKind kind, EButtonValue value)
    : CButton(parent, setup, style, kind, value, CreateButtonGraphicForStyle(style)) {}

CButton::CButton(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup,
                 std::unique_ptr<CButtonGraphic> graphic)
    : CCustomButton(parent, context, GrownByOutsets(setup, *graphic)),
      graphic_(std::move(graphic)),
      style_(ReadButtonStyle(context)) {
    graphic_->SetOwner(this);
}

CButton::CButton(CView* parent, const ViewSetup& setup, EButtonStyle style, EButtonKind kind, EButtonValue value,
                 std::unique_ptr<CButtonGraphic> graphic)
    : CCustomButton(parent, GrownByOutsets(setup, *graphic), kind, value), graphic_(std::move(graphic)), style_(style) {
    graphic_->SetOwner(this);
}

CButton::~CButton() {
    CButton::Dispose();
}

void CButton::Dispose() {
    CCustomButton::Dispose();
    graphic_.reset();
}

void CButton::SetGraphic(std::unique_ptr<CButtonGraphic> graphic) {
    graphic_ = std::move(graphic);
    if (graphic_) {
        graphic_->SetOwner(this);
    }
    InvalidateOwn();
}

void CButton::MeasureLayout(CView&, UlxGeneratorContext& context) {
    if (context.record.HasSize()) {
        return;
    }
    const std::unique_ptr<CButtonGraphic> graphic = CreateButtonGraphic(context);
    const CDoubleRect interior(0.0, 0.0, ReadInteriorWidth(context, graphic->GetContentWidth()),
                               ReadInteriorHeight(context, graphic->GetContentHeight()));
    const CDoubleRect frame = OutsetBySides(interior, graphic->GetFrameInsets());
    context.record.FillUnsetSize(frame.Width(), frame.Height());
}

CDoublePoint CButton::GetMinimumSize() const {
    if (!graphic_) {
        return kSizeWithoutGraphic;
    }
    return graphic_->GetSizeAround({graphic_->GetContentWidth(), graphic_->GetContentHeight()});
}

void CButton::UpdateScaleAll() {
    RefreshOwnRegion(GetFaceRegion(), true);
}

void CButton::DrawContent(const CDrawArea& area) {
    const CDoubleRect face = graphic_ ? InsetBySides(GetContentRect(), graphic_->GetOutsets()) : CDoubleRect();
    if (face.IsEmpty()) {
        DrawParentBehind(area);
        return;
    }
    const ButtonState state = GetState();
    graphic_->SetMode(
        {.enabled = IsEnabled(), .active = IsActive(), .pressed = state.pressed || IsOn(), .rollover = state.rollover},
        armed_);
    graphic_->SetValue(GetValue());
    graphic_->SetRect(face);

    DrawClipped(area, graphic_->NeedsBackground() ? area.GetRegion() : area.GetRegion() - CRegion(face),
                [this](const CDrawArea& behind) { DrawParentBehind(behind); });
    graphic_->Draw(area.GetPort());
    DrawLabel(area, graphic_->GetContentRect());
}

bool CButton::HandleKey(const CKeyboardMessage& message) {
    return ReceiveKeyUp(message) || CCustomButton::HandleKey(message);
}

bool CButton::ReceiveKeyUp(const CKeyboardMessage& message) {
    const bool isSpaceRelease = message.GetID() == kMessageKeyUp && message.GetCharacter() == ' ';
    return armed_ && isSpaceRelease && !std::exchange(skipNextSpace_, false) && Click();
}

void CButton::DidDeactivate() {
    CCustomButton::DidDeactivate();
    skipNextSpace_ = skipNextSpace_ || armed_;
}

void CButton::BecameTarget() {
    armed_ = true;
    CCustomButton::BecameTarget();
}

void CButton::ResignedTarget() {
    armed_ = false;
    CCustomButton::ResignedTarget();
}

}  // namespace Welkin

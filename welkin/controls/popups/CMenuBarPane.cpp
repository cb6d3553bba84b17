#include "welkin/controls/popups/CMenuBarPane.h"

#include "welkin/controls/sliders/SliderAxis.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/core/CFrameGraphic.h"
#include "welkin/views/interaction/CMenuBar.h"
#include "welkin/views/interaction/StandardCursors.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {
namespace {

constexpr CDoublePoint kDefaultSize{100.0, 23.0};
// The titles are those of a native bar, but no key opens a menu here.
constexpr TextOptions kTitleText = kText_Mnemonic | kText_HideMnemonic;

}  // namespace

CMenuBarPane::CMenuBarPane(CView* parent, UlxGeneratorContext& context)
    : CPane(parent, context), titleFont_(ReadMenuBarFont(context)), menuFont_(ReadMenuFont(context)) {}

void CMenuBarPane::MeasureLayout(CView&, UlxGeneratorContext& context) {
    context.record.FillUnsetSize(kDefaultSize.x, kDefaultSize.y);
}

void CMenuBarPane::SetMenuBar(CMenuBar* bar) {
    if (std::exchange(bar_, bar) != bar) {
        InvalidateLayout(false);
    }
}

CMenu* CMenuBarPane::GetMenuAt(int index) const {
    const bool exists = bar_ != nullptr && index >= 0 && index < std::ssize(bar_->GetMenus());
    return exists ? bar_->GetMenus()[static_cast<std::size_t>(index)] : nullptr;
}

// --- Geometry --------------------------------------------------------------------------------------------------------

void CMenuBarPane::InvalidateLayout(bool now) {
    layoutValid_ = false;
    RefreshOwn(now);
}

void CMenuBarPane::Layout(bool force) {
    CSystemPort* port = GetPort();
    if ((layoutValid_ && !force) || port == nullptr) {
        return;
    }
    const FontMetrics metrics = port->GetFontMetricsFor(titleFont_);
    textHeight_ = metrics.ascent + metrics.descent;
    gap_ = port->MeasureTextWithFont("0", titleFont_, kTitleText);
    slots_.clear();
    while (const CMenu* menu = GetMenuAt(CountTitles())) {
        const double left = (slots_.empty() ? 0.0 : slots_.back().high) + 2 * gap_;
        slots_.push_back({left, left + port->MeasureTextWithFont(menu->GetText(), titleFont_, kTitleText)});
    }
    layoutValid_ = true;
}

CDoubleRect CMenuBarPane::GetTitleRect(int index) const {
    const CDoubleRect content = GetContentRect();
    const Span slot = index >= 0 && index < CountTitles() ? slots_[static_cast<std::size_t>(index)] : Span();
    const Span line = Span::Around(content.Center().y, textHeight_);
    return {content.left + slot.low, line.low, content.left + slot.high, line.high};
}

CDoubleRect CMenuBarPane::GetTitleFrame(int index) const {
    const CDoubleRect content = GetContentRect();
    const CDoubleRect title = GetTitleRect(index);
    return {title.left - gap_, content.top, title.right + gap_, content.bottom};
}

int CMenuBarPane::TitleAtPoint(CDoublePoint point) const {
    for (int index = 0; index < CountTitles(); ++index) {
        if (HitsRect(GetTitleFrame(index), point)) {
            return index;
        }
    }
    return kNoTitle;
}

// --- Drawing ---------------------------------------------------------------------------------------------------------

void CMenuBarPane::RefreshTitle(int index, bool now) {
    if (index != kNoTitle) {
        RefreshOwnRegion(CRegion(GetTitleFrame(index)), now);
    }
}

void CMenuBarPane::SetHotState(HotState state, bool now) {
    const HotState old = std::exchange(state_, state);
    for (const auto role : {&HotState::hot, &HotState::open}) {
        if (old.*role != state.*role) {
            RefreshTitle(old.*role, now);
            RefreshTitle(state.*role, now);
        }
    }
}

ViewBackground CMenuBarPane::GetBackgroundPaint() const {
    return GetWindow() != nullptr ? GetWindow()->GetBackgroundPaint() : CPane::GetBackgroundPaint();
}

void CMenuBarPane::DrawContent(const CDrawArea& area) {
    Layout();
    area.GetPort().FillRegion(area.GetRegion(), GetBackgroundPaint().paint);
    for (int index = 0; index < CountTitles(); ++index) {
        if (const CMenu* menu = GetMenuAt(index)) {
            DrawTitle(area, index, *menu);
        }
    }
}

void CMenuBarPane::DrawTitle(const CDrawArea& area, int index, const CMenu& menu) const {
    const bool live = IsActive() && IsEnabled();
    const bool open = index == state_.open;
    if (live && (open || index == state_.hot)) {
        DrawFrameStyle(area.GetPort(), GetTitleFrame(index).InsetBy(0, 1), open ? kFrameIn3D : kFrameOut3D);
    }

    const CDoubleRect rect = live && open ? GetTitleRect(index).OffsetBy(1, 1) : GetTitleRect(index);
    const TextOptions options = open || (live && menu.IsEnabled()) ? kTitleText : kTitleText | kText_Disabled;
    CFontState font = titleFont_;
    font.SetColor(GetDrawTools()->GetTextColor());
    DrawClipped(area, area.GetRegion() & CRegion(rect), [&](const CDrawArea& part) {
        part.GetPort().DrawTextInRectWithFont(menu.GetText(), rect, font, kAlign_Center, kAlign_Center, options);
    });
}

// --- Mouse -----------------------------------------------------------------------------------------------------------

void CMenuBarPane::UpdateHotAt(CDoublePoint point) {
    SetHotState({.hot = TitleAtPoint(point), .open = state_.open}, true);
}

void CMenuBarPane::MouseMove(const CPointerEvent& event) {
    Layout();
    UpdateHotAt(event.position);
}

void CMenuBarPane::MouseLeave() {
    Layout();
    ClearHot();
}

void CMenuBarPane::AdjustCursor(const CPointerEvent&) {
    Layout();
    GetArrowCursor().Set();
}

void CMenuBarPane::LeftMouseDown(const CMouseEvent& event) {
    Layout();
    const int index = TitleAtPoint(event.position);
    CMenu* menu = GetMenuAt(index);
    if (menu == nullptr || !IsActive() || !IsEnabled() || menu->ClosedSince(event.time)) {
        return;
    }
    const ScopeExit restore([this, open = state_.open] { SetHotState({.open = open}, true); });
    SetHotState({.hot = state_.hot, .open = index}, true);

    const CDoubleRect frame = GetTitleFrame(index);
    CMessenger* target = GetMenuTarget();
    menu->PopUp(target != nullptr ? target : menu->GetTarget(),
                EventAt(event, LocalToScreen({frame.left, frame.bottom + 1})), 0.0, 0.0);
}

}  // namespace Welkin

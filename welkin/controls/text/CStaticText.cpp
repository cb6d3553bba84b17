#include "welkin/controls/text/CStaticText.h"

#include <algorithm>
#include <cmath>

#include "welkin/controls/ControlLook.h"
#include "welkin/graphics/ports/LineHeight.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/core/CViewTracker.h"
#include "welkin/views/interaction/StandardCursors.h"
#include "welkin/views/panes/WithOptions.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

namespace {

constexpr double kSideInset = 1.0;
constexpr double kLineSlack = 4.0;  // Added to the width of a measured line.
constexpr double kDefaultWrapWidth = 256.0;
constexpr double kLeastWrapWidth = 16.0;

constexpr IdReader ReadHotkeyId{"hotkey_id"};
constexpr IdReader ReadScrubId{"scrub_id"};

StaticTextStyle ReadStyle(const UlxGeneratorContext& context) {
    const std::uint32_t options = ReadStaticOptions(context);
    return {.alignX = ReadTextAlignX(context),
            .alignY = ReadTextAlignY(context),
            .wrap = (options & kStatic_Wrap) != 0,
            .groupTitle = (options & kStatic_GroupTitle) != 0};
}

}  // namespace

CStaticText::CStaticText(CView* parent, UlxGeneratorContext& context)
    : CPane(parent, context, WithOptions(ReadViewSetup(parent, context), kView_InvalidOnActivate)),
      text_(Localized(ReadText(context))),
      font_(ReadTextFont(context)),
      style_(ReadStyle(context)),
      trim_(ReadTextTrim(context)),
      scrubId_(ReadScrubId(context)) {
    SetHotkeyId(ReadHotkeyId(context));
}

CStaticText::CStaticText(CView* parent, const ViewSetup& setup, const CUtf8String& text, const CFontState& font,
                         const StaticTextStyle& style)
    : CPane(parent, WithOptions(setup, kView_InvalidOnActivate)), text_(Localized(text)), font_(font), style_(style) {}

void CStaticText::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    if (context.record.HasSize()) {
        return;
    }
    CSystemPort& port = *container.GetPort();
    const CUtf8String text = Localized(ReadText(context));
    const CFontState font = ReadTextFont(context);
    const FontMetrics metrics = port.GetFontMetricsFor(font);
    const TextOptions options = ReadHotkeyId(context) ? kText_Mnemonic : kText_Plain;
    const LayoutLength givenWidth = context.record.width;

    CDoublePoint size;
    if (!ReadStyle(context).wrap) {
        size.x = port.MeasureTextWithFont(text, font, options);
    } else if (!givenWidth) {
        size = CDoublePoint(CIntPoint(port.MeasureTextBox(text, font, kDefaultWrapWidth, options | kText_Wrap)));
    } else if (const double room = *givenWidth - 2 * kSideInset; room > 2 * metrics.maxCharWidth) {
        size = port.MeasureTextBox(text, font, room, options | kText_Wrap);
    }
    context.record.FillUnsetSize(ReadPadWidth(context) + size.x + kLineSlack,
                                 ReadPadHeight(context) + std::max(size.y, GetLineHeight(metrics)));
}

CDoublePoint CStaticText::GetMinimumSize() const {
    CSystemPort* port = GetPort();
    if (naturalSize_ || port == nullptr) {
        return naturalSize_.value_or(CDoublePoint());
    }
    CDoublePoint size;
    if (style_.wrap) {
        const double room = GetContentRect().Width() - 2 * kSideInset;
        size = port->MeasureTextBox(text_, font_, room > kLeastWrapWidth ? room : kDefaultWrapWidth,
                                    GetTextOptions() | kText_Wrap);
        size.x += 2 * kSideInset;
    } else {
        size.x = port->MeasureTextWithFont(text_, font_, GetTextOptions()) + kLineSlack;
    }
    size.y = std::max(size.y, GetLineHeight(port->GetFontMetricsFor(font_)));
    return naturalSize_.emplace(size);
}

void CStaticText::SizeMayHaveChanged(bool now) {
    naturalSize_.reset();
    RefreshOwn(now);
}

void CStaticText::SetText(const CUtf8String& text, bool now) {
    text_ = Localized(text);
    SetHotkeyId(text_.GetMnemonic() != 0 && GetParent() != nullptr ? GetID() : hotkeyId_, now);
}

void CStaticText::SetFont(const CFontState& font, bool now) {
    font_ = font;
    SizeMayHaveChanged(now);
}

void CStaticText::SetTextAlignX(ETextAlign align, bool now) {
    if (std::exchange(style_.alignX, align) != align) {
        SizeMayHaveChanged(now);
    }
}

void CStaticText::SetTextAlignY(ETextAlign align, bool now) {
    if (std::exchange(style_.alignY, align) != align) {
        SizeMayHaveChanged(now);
    }
}

void CStaticText::SetTextTrim(ETextTrim trim, bool now) {
    if (std::exchange(trim_, trim) != trim) {
        RefreshOwn(now);
    }
}

void CStaticText::SetHotkeyId(CObjID id, bool now) {
    hotkeyId_ = id;
    SetShortcutKey(id ? text_.GetMnemonic() : 0);
    SizeMayHaveChanged(now);
}

void CStaticText::SetScrubId(CObjID id, bool now) {
    scrubId_ = id;
    RefreshOwn(now);
}

void CStaticText::SetWrap(bool on, bool now) {
    style_.wrap = on;
    SizeMayHaveChanged(now);
}

void CStaticText::SetGroupTitle(bool on, bool now) {
    style_.groupTitle = on;
    RefreshOwn(now);
}

CColor CStaticText::GetTextColor() const {
    if (HasForegroundPen(IsEnabledOwn())) {
        return GetForegroundPen().GetColor();
    }
    CDrawTools& tools = *GetDrawTools();
    if (!IsActive() || !IsEnabled()) {
        return tools.GetDisabledTextColor();
    }
    const bool isTitle = style_.groupTitle || dynamic_cast<const GroupTitleHolder*>(GetParent()) != nullptr;
    return isTitle ? tools.GetHighContrastTextColor() : tools.GetTextColor();
}

void CStaticText::DrawContent(const CDrawArea& area) {
    UsesDrawBuffer() ? CView::DrawContent(area) : DrawParentBehind(area);

    CSystemPort& port = area.GetPort();
    const CDoubleRect rect = GetContentRect().InsetBy(kSideInset, 0.0);
    const TextOptions options = GetTextOptions() | GetCueOptions(*this);
    if (const CColor color = GetTextColor(); color != font_.GetColor()) {
        font_.SetColor(color);
    }
    if (style_.wrap) {
        port.DrawTextBoxWithFont(text_, rect, font_, style_.alignX, options);
        return;
    }
    CUtf8String line = text_;
    if (trim_ != kTrim_None) {
        port.TruncateTextWithFont(line, font_, rect.Width(), trim_, options);
    }
    port.DrawTextInRectWithFont(line, rect, font_, style_.alignX, style_.alignY, options);
}

CPane* CStaticText::GetHotkeyTarget() const {
    if (!hotkeyId_ || GetParent() == nullptr) {
        return nullptr;
    }
    auto* ancestor = dynamic_cast<CPane*>(FindAncestorByID(hotkeyId_));
    return ancestor != nullptr ? ancestor : dynamic_cast<CPane*>(GetParent()->FindChildViewByID(hotkeyId_));
}

bool CStaticText::ShortcutKeyPressed(const CKeyboardMessage& message) {
    CPane* target = GetHotkeyTarget();
    if (target != this) {
        return target != nullptr && target->ShortcutKeyPressed(message);
    }
    if (const std::size_t next = GetIndexInParent() + 1; next < GetParent()->CountChildren()) {
        GetParent()->GetChild(next)->ShortcutKeyPressed(message);
    }
    return false;
}

CPane* CStaticText::GetScrubTarget() const {
    if (!scrubId_) {
        return nullptr;
    }
    auto* target = dynamic_cast<CPane*>(FindAncestorByID(scrubId_));
    for (const CView* above = GetParent(); target == nullptr && above != nullptr; above = above->GetParent()) {
        target = dynamic_cast<CPane*>(above->FindChildViewByID(scrubId_));
    }
    return target;
}

bool CStaticText::CanScrub() const {
    const CPane* target = GetScrubTarget();
    return target != nullptr && target->IsVisible() && target->IsActive() && target->IsEnabled() &&
           target->AcceptsLabelAction();
}

void CStaticText::AdjustCursor(const CPointerEvent&) {
    (IsScrubbable() ? GetScrubCursor() : GetArrowCursor()).Set();
}

void CStaticText::LeftMouseDown(const CMouseEvent& event) {
    if (IsScrubbable()) {
        CViewTracker(this, WantsTrackerIdle() ? kTrack_Idle : 0).Track(event);
    }
}

void CStaticText::SendLabelAction(const CPointerEvent& event, double delta, EChangeKind phase) const {
    if (CPane* target = GetScrubTarget()) {
        target->LabelAction(event, delta, phase);
    }
}

bool CStaticText::TrackStarted(CViewTracker& tracker) {
    SendLabelAction(tracker.GetStart(), 0.0, EChangeKind::kTrackingBegan);
    return true;
}

bool CStaticText::TrackMoved(CViewTracker& tracker, bool, bool modifiersChanged) {
    const double delta = tracker.GetCurrent().position.x - tracker.GetPrevious().position.x;
    if (modifiersChanged || delta != 0.0) {
        SendLabelAction(tracker.GetCurrent(), delta, EChangeKind::kTrackingMoved);
    }
    return true;
}

bool CStaticText::TrackIdle(CViewTracker&, double) {
    if (CPane* target = GetScrubTarget()) {
        target->PassValueUp(CValueMessage(this, GetID(), EChangeKind::kTrackingIdled));
    }
    return true;
}

void CStaticText::TrackEnded(CViewTracker& tracker, bool) {
    SendLabelAction(tracker.GetCurrent(), 0.0, EChangeKind::kTrackingEnded);
}

}  // namespace Welkin

#include "welkin/controls/scrollbars/CCustomScrollbar.h"

#include "welkin/controls/scrollbars/CScrollbarTracker.h"
#include "welkin/controls/scrollbars/ScrollBarMetrics.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/Math.h"

namespace Welkin {
namespace {

using enum ScrollbarPart;

constexpr double kChevronSize = 3.0;

constexpr CColor kSignalTrack = 0xFFFF00;
constexpr CColor kSignalArrow = 0x0000FF;
constexpr CColor kSignalThumb = 0xFF0000;
constexpr CColor kSignalHot = 0x00FF00;
constexpr CColor kSignalPressed = 0xFF00FF;

struct PartLengths {
    double arrow;
    double leastThumb;
};

PartLengths GetPartLengths(EScrollbarStyle style) {
    switch (style) {
        case kScrollbarStyle_Halvek: return {14.0, 15.0};
        case kScrollbarStyle_HalvekMini: return {10.0, 8.0};
        default: return {18.0, 18.0};
    }
}

}  // namespace

CCustomScrollbar::CCustomScrollbar(CView* parent, UlxGeneratorContext& context)
    : CCustomScrollbar(parent, context, ReadScrollbarSetup(context)) {}

CCustomScrollbar::CCustomScrollbar(CView* parent, UlxGeneratorContext& context, const ScrollbarSetup& bar)
    : CPane(parent, context),
      CScrollbarControl(bar.range.value, bar.range.minimum, bar.range.maximum, bar.steps),
      barOptions_{.style = ReadScrollbarStyle(context)},
      axis_(bar.GetAxis(GetBounds())) {
    SetInvalidOnActivate(true);
    SetDrawBuffer(true);
}

CCustomScrollbar::CCustomScrollbar(CView* parent, const ViewSetup& setup, const ScrollbarSetup& bar,
                                   const CustomScrollbarOptions& options)
    : CPane(parent, setup),
      CScrollbarControl(bar.range.value, bar.range.minimum, bar.range.maximum, bar.steps),
      barOptions_(options),
      axis_(bar.GetAxis(setup.frame)) {
    SetInvalidOnActivate(true);
    SetDrawBuffer(true);
}

CCustomScrollbar::~CCustomScrollbar() {
    Dispose();
}

void CCustomScrollbar::MeasureLayout(CView& /*container*/, UlxGeneratorContext& context) {
    const EScrollbarStyle style = ReadScrollbarStyle(context);
    MeasureScrollbar(context, GetCustomScrollBarWidth(style), GetCustomScrollBarLength(style));
}

CDoublePoint CCustomScrollbar::GetMinimumSize() const {
    return axis_.MakePoint(GetCustomScrollBarLength(barOptions_.style), GetCustomScrollBarWidth(barOptions_.style));
}

void CCustomScrollbar::SetValueRangeAndPage(CNumber value, CNumber minimum, CNumber maximum, CNumber page) {
    if (StoreValueRangeAndPage(value, minimum, maximum, page) && IsVisible()) {
        InvalidateOwn();
    }
}

// --- Geometry --------------------------------------------------------------------------------------------------------

ScrollbarLayout CCustomScrollbar::ComputeLayout(const SliderRange& range, CNumber page) const {
    const CDoubleRect content = GetContentRect();
    const double extent = range.maximum - range.minimum;
    if (extent == 0.0) {
        return {.track = content};
    }
    const PartLengths lengths = GetPartLengths(barOptions_.style);
    const Span whole = axis_.Along(content);
    const Span track{whole.low + lengths.arrow, whole.high - lengths.arrow};

    const double shown = std::abs(page) / (std::abs(page) + std::abs(extent));
    const double thumbLength = std::max(track.Length() * shown, lengths.leastThumb);
    const double at = std::clamp((range.value - range.minimum) / extent, 0.0, 1.0);
    const double thumbStart = track.low + (track.Length() - thumbLength) * at;

    const auto part = [&](Span along) { return axis_.MakeRect(along, axis_.Across(content)); };
    return {part(track), part({thumbStart, thumbStart + thumbLength}), part({whole.low, track.low}),
            part({track.high, whole.high})};
}

ScrollbarLayout CCustomScrollbar::GetPartRects() const {
    return ComputeLayout({value_, minimum_, maximum_}, steps_.page);
}

CDoubleRect CCustomScrollbar::GetPartRect(ScrollbarPart part, PageReach reach) const {
    const ScrollbarLayout layout = GetPartRects();
    const Span track = axis_.Along(layout.track);
    const Span thumb = axis_.Along(layout.thumb);
    const Span gap = reach == PageReach::kThumbMiddle ? Span::Around(thumb.Middle(), 0.0) : thumb;
    const auto page = [&](Span along) {
        return layout.thumb.IsEmpty() ? CDoubleRect() : axis_.MakeRect(along, axis_.Across(layout.track));
    };
    switch (part) {
        case kTrack: return layout.track;
        case kThumb: return layout.thumb;
        case kFirstArrow: return layout.firstArrow;
        case kSecondArrow: return layout.secondArrow;
        case kPageBefore: return page({track.low, gap.low});
        case kPageAfter: return page({gap.high, track.high});
        default: return {};
    }
}

ScrollbarPart CCustomScrollbar::HitTestPart(CDoublePoint point) const {
    for (const ScrollbarPart part : {kThumb, kFirstArrow, kSecondArrow, kPageBefore, kPageAfter, kTrack}) {
        if (HitsRect(GetPartRect(part, PageReach::kThumbEdge), point)) {
            return part;
        }
    }
    return kNone;
}

double CCustomScrollbar::GetThumbOffset() const {
    const ScrollbarLayout layout = GetPartRects();
    return axis_.Along(layout.thumb).low - axis_.Along(layout.track).low;
}

CNumber CCustomScrollbar::OffsetToValue(double offset) const {
    const ScrollbarLayout layout = GetPartRects();
    const double travel = axis_.Along(layout.track).Length() - axis_.Along(layout.thumb).Length();
    if (travel <= 0.0) {
        return minimum_;
    }
    const CNumber value = minimum_ + (maximum_ - minimum_) * std::clamp(offset, 0.0, travel) / travel;
    return barOptions_.integral ? RoundHalfAwayFromZero(value) : value;
}

// --- Feedback and input ----------------------------------------------------------------------------------------------

void CCustomScrollbar::InvalidatePart(ScrollbarPart part, bool now) {
    if (const CDoubleRect rect = GetPartRect(part, PageReach::kThumbMiddle); !rect.IsEmpty()) {
        RefreshOwnRegion(CRegion(rect), now);
    }
}

void CCustomScrollbar::MoveHighlight(ScrollbarPart& highlighted, ScrollbarPart part) {
    if (part != highlighted) {
        InvalidatePart(std::exchange(highlighted, part), false);
        InvalidatePart(part, false);
    }
}

void CCustomScrollbar::SetTrackedValue(CNumber value, ScrollbarPart hot, ScrollbarPart pressed, bool redraw) {
    value = ClampValue(value, minimum_, maximum_);
    if (value == value_ && hot == hotPart_ && pressed == pressedPart_) {
        return;
    }
    if (std::exchange(value_, value) != value) {
        InvalidatePart(kTrack, false);
    }
    MoveHighlight(hotPart_, hot);
    MoveHighlight(pressedPart_, pressed);
    if (redraw && IsVisible()) {
        UpdateOwn();
    }
}

void CCustomScrollbar::UpdateHotPart(const CPointerEvent& event) {
    SetHotPart(IsScrollable() ? HitTestPart(event.position) : kNone, true);
}

void CCustomScrollbar::LeftMouseDown(const CMouseEvent& event) {
    if (IsScrollable() && IsActive() && IsEnabled()) {
        CScrollbarTracker(*this).Track(event);
    }
}

// --- Drawing ---------------------------------------------------------------------------------------------------------

void CCustomScrollbar::DrawContent(const CDrawArea& area) {
    if (barOptions_.style == kScrollbarStyle_Halvek || barOptions_.style == kScrollbarStyle_HalvekMini) {
        DrawThemed(area);
    } else {
        DrawInSignalColors(area.GetPort());
    }
}

void CCustomScrollbar::DrawThemed(const CDrawArea& area) const {
    CDrawTools& tools = *GetDrawTools();
    CSystemPort& port = area.GetPort();
    port.FillRegion(area.GetRegion(), CPaintState(tools.GetThemeColor61()));
    if (!IsScrollable()) {
        return;
    }

    const ScrollbarLayout layout = GetPartRects();
    const CPenState pen(tools.GetThemeColor64());
    const double half = layout.firstArrow.Width() / 2;
    const auto drawChevron = [&](double apexAlong, double armAlong) {
        const CDoublePoint apex = axis_.MakePoint(apexAlong, axis_.Across(layout.track).low + half);
        for (const double armAcross : {-kChevronSize, kChevronSize}) {
            port.DrawLineWithPen(apex, apex + axis_.MakePoint(armAlong, armAcross), pen);
        }
    };
    drawChevron(axis_.Along(layout.firstArrow).low + half - kChevronSize, kChevronSize);
    drawChevron(axis_.Along(layout.secondArrow).high - half, -kChevronSize);
    port.FillRect(layout.thumb, CPaintState(tools.GetThemeColor63()));
}

void CCustomScrollbar::DrawInSignalColors(CSystemPort& port) const {
    const auto fill = [&](ScrollbarPart part, std::optional<CColor> color) {
        if (part == pressedPart_) {
            color = kSignalPressed;
        } else if (part == hotPart_) {
            color = kSignalHot;
        }
        if (color) {
            port.FillRect(GetPartRect(part, PageReach::kThumbMiddle), CPaintState(*color));
        }
    };
    fill(kTrack, kSignalTrack);
    fill(kPageBefore, std::nullopt);
    fill(kPageAfter, std::nullopt);
    fill(kFirstArrow, kSignalArrow);
    fill(kSecondArrow, kSignalArrow);
    fill(kThumb, kSignalThumb);
}

}  // namespace Welkin

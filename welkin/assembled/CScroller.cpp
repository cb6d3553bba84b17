/*
 * Frames a scroll pane with optional scroll bars and a size box, and keeps bars and pane in step.
 * The pane is found by ID at each use, so it can be set after the scroller exists. Values travel
 * both ways: HandleValue moves the pane when a bar changes, and HandleOther moves the bars when
 * the pane reports a scroll. Each resize or new pane ID goes through AdjustScrollBars, which
 * refreshes the ranges and, with auto-hide, shows or hides bars and gives their room to the pane.
 */
#include "welkin/assembled/CScroller.h"

#include "welkin/controls/scrollbars/CCustomScrollbar.h"
#include "welkin/controls/scrollbars/CScrollBar.h"
#include "welkin/controls/scrollbars/CSizeBox.h"
#include "welkin/controls/scrollbars/ScrollBarMetrics.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/Math.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/ViewAxis.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {

namespace {

constexpr double kLoneSizeBoxLength = 16.0;

struct BarKind {
    std::uint32_t attribute;
    const CObjID& id;
    std::uint32_t binding;
    ESliderOrientation orientation;
};

// Indexed by kHorizontal and kVertical, like kViewAxes and bars_, so the order of the rows
// matters.
constexpr std::array<BarKind, 2> kBars{{
    {kScroller_XBar, kScrollerHorizontalBar, kBind_XSizeable | kBind_Bottom, kSlider_Horizontal},
    {kScroller_YBar, kScrollerVerticalBar, kBind_YSizeable | kBind_Right, kSlider_Vertical},
}};

constexpr std::size_t Other(std::size_t bar) {
    return 1 - bar;
}

struct BarMetrics {
    double thickness;
    double inset;   // How far a bar overlaps the frame around it.
    double length;  // Of the shortest bar.

    // What a bar takes of the interior.
    [[nodiscard]] double Space() const { return thickness - inset; }
};

BarMetrics GetBarMetrics(EScrollbarStyle style) {
    if (style == kScrollbarStyle_Default) {
        return {GetSystemScrollBarWidth(), GetSystemScrollBarInset(), GetSystemScrollBarLength()};
    }
    return {GetCustomScrollBarWidth(style), GetCustomScrollBarInset(style), GetCustomScrollBarLength(style)};
}

ScrollerSetup ReadScrollerSetup(const UlxGeneratorContext& context) {
    return {.attributes = ReadScrollerAttributes(context, kScroller_AllControls),
            .frame = ReadFrameSetup(context),
            .barStyle = ReadScrollbarStyle(context, kScrollbarStyle_Default),
            .gaps = ReadScrollerGaps(context)};
}

FrameSetup GetScrollerFrame(const ScrollerSetup& setup) {
    // The well applies only where no other frame style was given; an explicit style wins.
    const bool well = setup.frame.style == kFrameEmpty && setup.Has(kScroller_WellFrame);
    return {.style = well ? kFrameScrollerWell : setup.frame.style, .insets = setup.frame.insets};
}

// The vertical bar takes its room from the right and the horizontal one from the bottom. With a
// space of 15 and both bars, the frame's own insets grow by 15 on each of these sides.
CDoubleRect GetPaneInsets(const ScrollerSetup& setup) {
    const double space = GetBarMetrics(setup.barStyle).Space();
    CDoubleRect insets = GetScrollerFrame(setup).GetEffectiveInsets();
    insets.right += setup.Has(kScroller_YBar) ? space : 0.0;
    insets.bottom += setup.Has(kScroller_XBar) ? space : 0.0;
    return insets;
}

// The least that the controls need along the axis of a bar.
double GetControlsLength(const ScrollerSetup& setup, std::size_t bar) {
    const BarMetrics metrics = GetBarMetrics(setup.barStyle);
    // Along its own axis a bar needs its shortest length plus the gaps at both ends: 40 with gaps
    // of 10 and 5 makes 55. If only the other bar exists, its thickness counts, and without bars
    // only the size box does.
    if (setup.Has(kBars[bar].attribute)) {
        return metrics.length + SumOfSides(setup.gaps).*kViewAxes[bar].coordinate;
    }
    if (setup.Has(kBars[Other(bar)].attribute)) {
        return metrics.thickness;
    }
    return setup.Has(kScroller_SizeBox) ? kLoneSizeBoxLength : 0.0;
}

// How far a bar stops short of the interior's far edge, to leave the corner to something else.
double GetCornerSpace(const ScrollerSetup& setup, std::size_t bar) {
    return setup.Has(kBars[Other(bar)].attribute | kScroller_SizeBox) ? GetBarMetrics(setup.barStyle).Space() : 0.0;
}

// Moves the right or bottom edge alone, so a positive distance enlarges the view. A missing view
// is skipped, which lets callers pass the result of a lookup directly.
void MoveFarEdge(CView* view, const ViewAxis& axis, double distance) {
    if (view != nullptr) {
        CDoubleRect delta;
        delta.*axis.highEdge = distance;
        view->OffsetFrame(delta);
    }
}

}  // namespace

CScroller::CScroller(CView* parent, UlxGeneratorContext& context)
    : CScroller(parent, context, ReadScrollerSetup(context)) {}

// The base needs its frame before setup_ exists, so the frame is worked out from the parameter.
// The controls wait for the body, because creating them reads setup_ and the finished frame.
CScroller::CScroller(CView* parent, UlxGeneratorContext& context, const ScrollerSetup& scroller)
    : CFramePane(parent, context, ReadViewSetup(parent, context), GetScrollerFrame(scroller)), setup_(scroller) {
    CreateControls();
}

CScroller::CScroller(CView* parent, const ViewSetup& setup, const ScrollerSetup& scroller)
    : CFramePane(parent, setup, GetScrollerFrame(scroller)), setup_(scroller) {
    CreateControls();
}

CScroller::~CScroller() {
    CFramePane::Dispose();
}

void CScroller::MeasureLayout(CView&, UlxGeneratorContext& context) {
    const ScrollerSetup setup = ReadScrollerSetup(context);
    const CDoublePoint frame = SumOfSides(GetScrollerFrame(setup).GetEffectiveInsets());
    // Uses the same helpers as the construction, so that the measured size and margins agree with
    // the controls created later. Only values that the layout left unset are filled.
    context.record.FillUnsetSize(frame.x + GetControlsLength(setup, kHorizontal),
                                 frame.y + GetControlsLength(setup, kVertical));
    FillUnsetMargins(context.record, GetPaneInsets(setup));
}

void CScroller::CreateControls() {
    paneInsets_ = GetPaneInsets(setup_);
    for (const std::size_t bar : {kHorizontal, kVertical}) {
        if (setup_.Has(kBars[bar].attribute)) {
            CreateBar(bar);
        }
    }
    // Two bars leave an empty corner between them. Without a requested size box, the same control
    // is put there as a mere filler.
    if (setup_.Has(kScroller_SizeBox) || (setup_.Has(kScroller_XBar) && setup_.Has(kScroller_YBar))) {
        const BarMetrics metrics = GetBarMetrics(setup_.barStyle);
        // Placed by the space but sized by the thickness, so it overlaps the frame by the inset,
        // just as the bars do.
        const CDoublePoint corner = GetFrameInterior().BottomRight() - CDoublePoint(metrics.Space(), metrics.Space());
        const ViewSetup setup{.frame = CDoubleRect::FromOriginAndSize(corner, {metrics.thickness, metrics.thickness}),
                              .binding = kBind_FixedBottomRight,
                              .id = kScrollerSizeBox};
        MakePane<CSizeBox>(*this, setup, SizeBoxOptions{.filler = !setup_.Has(kScroller_SizeBox)});
    }
}

void CScroller::CreateBar(std::size_t bar) {
    const ViewSetup setup{.frame = GetBarFrame(bar), .binding = kBars[bar].binding, .id = kBars[bar].id};
    const ScrollbarSetup range{.orientation = kBars[bar].orientation};
    if (setup_.barStyle == kScrollbarStyle_Default) {
        MakePane<CScrollBar>(*this, setup, range);
    } else {
        MakePane<CCustomScrollbar>(*this, setup, range, CustomScrollbarOptions{.style = setup_.barStyle});
    }
}

CDoubleRect CScroller::GetBarFrame(std::size_t bar) const {
    const BarMetrics metrics = GetBarMetrics(setup_.barStyle);
    const ViewAxis& along = kViewAxes[bar];
    const ViewAxis& across = kViewAxes[Other(bar)];
    const CDoubleRect interior = GetFrameInterior();
    const Span gaps = along.Of(setup_.gaps);
    // A gap keeps the bar away from the edge; without one the bar reaches out over the frame by
    // the inset.
    const auto shortening = [&metrics](double gap) { return gap > 0 ? gap : -metrics.inset; };

    CDoubleRect frame;
    // Take a horizontal bar in an interior of 200 by 100, with thickness 16, inset 1, corner space
    // 15 and no gaps. It runs from -1 to 200 - 15 + 1 = 186, and from 85 to 101 across. A left gap
    // of 30 would start it at 30.
    along.Set(frame, {interior.*along.lowEdge + shortening(gaps.low),
                      interior.*along.highEdge - GetCornerSpace(setup_, bar) - shortening(gaps.high)});
    across.Set(frame, {interior.*across.highEdge - metrics.Space(), interior.*across.highEdge + metrics.inset});
    return frame;
}

CDoubleRect CScroller::GetLayoutRect(std::int32_t code) const {
    const CDoubleRect inner = GetFrameInterior();
    const CDoubleRect& gaps = setup_.gaps;
    const double space = GetBarMetrics(setup_.barStyle).Space();
    const double right = inner.right - GetCornerSpace(setup_, kHorizontal);
    const double bottom = inner.bottom - GetCornerSpace(setup_, kVertical);
    switch (code) {
        case kInterior_FrameInsertTop:
        case kInterior_FrameInsertLeft:
        case kInterior_FrameInsertBottom:
        case kInterior_FrameInsertRight: return CFramePane::GetLayoutRect(code);
        // The gaps lie in the strips of the bars: left and right beside the horizontal bar, top
        // and bottom beside the vertical one. The far ones stop before the corner.
        case kInterior_ScrollerGapLeft: return {inner.left, inner.bottom - space, inner.left + gaps.left, inner.bottom};
        case kInterior_ScrollerGapTop: return {inner.right - space, inner.top, inner.right, inner.top + gaps.top};
        case kInterior_ScrollerGapRight: return {right - gaps.right, inner.bottom - space, right, inner.bottom};
        case kInterior_ScrollerGapBottom: return {inner.right - space, bottom - gaps.bottom, inner.right, bottom};
        // The pane's area, by the insets that CreateControls computed with the bars showing.
        default: return InsetBySides(GetContentRect(), paneInsets_);
    }
}

CScrollPane* CScroller::GetScrollPane() const {
    // Null as long as no ID is set, if no child has it, or if that child is of another type.
    // Callers have to test for it.
    return scrollPaneId_ != CObjID() ? dynamic_cast<CScrollPane*>(FindChildViewByID(scrollPaneId_, false)) : nullptr;
}

CView* CScroller::FindBarView(std::size_t bar) const {
    return FindChildViewByID(kBars[bar].id, false);
}

// The same object as FindBarView finds, seen as a control: ranges and values go through this type,
// visibility and frames through the view.
CScrollbarControl* CScroller::FindBar(std::size_t bar) const {
    return dynamic_cast<CScrollbarControl*>(FindBarView(bar));
}

CScrollbarControl* CScroller::GetHorizontalBar() const {
    return FindBar(kHorizontal);
}

CScrollbarControl* CScroller::GetVerticalBar() const {
    return FindBar(kVertical);
}

CSizeBox* CScroller::GetSizeBox() const {
    return dynamic_cast<CSizeBox*>(FindChildViewByID(kScrollerSizeBox, false));
}

void CScroller::SetScrollPaneId(CObjID id) {
    scrollPaneId_ = id;
    AdjustScrollBars();
}

void CScroller::ResizeBy(const CDoubleRect& delta) {
    // The base goes first, so that the ranges are computed from the new size of the pane.
    CFramePane::ResizeBy(delta);
    AdjustScrollBars();
}

void CScroller::AdjustScrollBars() {
    // A bar that comes or goes resizes the pane, which changes the range of the other one, and perhaps the need for it.
    constexpr int kMostRounds = 3;
    for (int round = 0; round < kMostRounds; ++round) {
        bool changed = false;
        for (const std::size_t bar : {kHorizontal, kVertical}) {
            SyncBar(bar);
            // The call stands before the "or", since the other way round a change in the first bar
            // would skip the second. If hiding the horizontal bar makes the pane tall enough, the
            // vertical bar can go in the same round, and the next round finds nothing to change.
            changed = ShowBarIfNeeded(bar) || changed;
        }
        if (!changed) {
            break;
        }
    }
    if (CSizeBox* box = GetSizeBox()) {
        // The corner goes only when both bars are hidden.
        box->SetVisible(!bars_[kHorizontal].hidden || !bars_[kVertical].hidden);
    }
}

void CScroller::SyncBar(std::size_t bar) {
    CScrollbarControl* control = FindBar(bar);
    if (control == nullptr) {
        return;
    }
    const CScrollPane* pane = GetScrollPane();
    if (pane == nullptr) {
        // An empty range leaves nothing to scroll while there is no pane.
        control->SetValueRangeAndPage(0, 0, 0, 0);
        return;
    }
    const auto along = kViewAxes[bar].coordinate;
    const ScrollSteps steps = pane->GetScrollSteps();
    // A fitted image can exceed the bounds by a rounding error.
    const double range = pane->GetScrollRange().*along;
    // A negligible range becomes exactly 0, because ShowBarIfNeeded compares minimum and maximum
    // for equality and would otherwise keep a useless bar.
    control->SetValueRangeAndPage(pane->GetScrollPosition().*along, 0, IsNegligibleScroll({range, 0}) ? 0 : range,
                                  pane->GetBounds().Size().*along);
    control->SetButtonIncrement(steps.line.*along);
    control->SetPageIncrement(steps.page.*along);
}

bool CScroller::ShowBarIfNeeded(std::size_t bar) {
    const CScrollbarControl* control = FindBar(bar);
    CScrollPane* pane = GetScrollPane();
    if (!setup_.Has(kScroller_AutoHideScrollBars) || control == nullptr || pane == nullptr) {
        return false;
    }
    BarState& state = bars_[bar];
    // Relies on SyncBar having just set the range.
    const bool hide = control->GetMinimum() == control->GetMaximum();
    // The second test stops an endless exchange. Hiding a bar resizes the pane, and if that leads
    // back here, the bar may be shown again but not hidden again until the outer call is done.
    if (hide == state.hidden || (hide && state.hiding)) {
        return false;
    }
    const ScopedValue hiding(state.hiding, hide || state.hiding);
    state.hidden = hide;
    FindBarView(bar)->SetVisible(!hide);

    const BarMetrics metrics = GetBarMetrics(setup_.barStyle);
    const ViewAxis& across = kViewAxes[Other(bar)];
    // Hiding the horizontal bar, with thickness 16 and inset 1, moves the bottom of the vertical
    // bar down by 16 and that of the pane by 15. Showing it takes the same amounts back.
    const double growth = hide ? 1.0 : -1.0;
    MoveFarEdge(FindBarView(Other(bar)), across, growth * metrics.thickness);
    MoveFarEdge(pane, across, growth * metrics.Space());
    return true;
}

// The member pointer selects the line or the page step, and the sign of the direction tells up
// from down. With a page step of 80 and a direction of -1, a position of 200 becomes 120; the
// horizontal position stays.
void CScroller::ScrollVertically(CDoublePoint ScrollSteps::*step, double direction) {
    if (CScrollPane* pane = GetScrollPane()) {
        pane->ScrollToPosition(pane->GetScrollPosition() +
                               CDoublePoint(0, direction * (pane->GetScrollSteps().*step).y));
    }
}

void CScroller::ScrollToStart() {
    if (CScrollPane* pane = GetScrollPane()) {
        pane->ScrollToPosition(pane->GetMinScrollPosition());
    }
}

void CScroller::ScrollToEnd() {
    if (CScrollPane* pane = GetScrollPane()) {
        pane->ScrollToPosition(pane->GetMaxScrollPosition());
    }
}

bool CScroller::HandleWheel(const CPointerEvent& event, WheelAxis axis, double amount) {
    CScrollPane* pane = GetScrollPane();
    return pane != nullptr && pane->HandleWheel(event, axis, amount);
}

bool CScroller::HandleKey(const CKeyboardMessage& message) {
    // These four keys count as handled even when there is no pane to scroll.
    if (message.IsKey(EKey::kPageUp)) {
        ScrollPageUp();
    } else if (message.IsKey(EKey::kPageDown)) {
        ScrollPageDown();
    } else if (message.IsKey(EKey::kHome)) {
        ScrollToStart();
    } else if (message.IsKey(EKey::kEnd)) {
        ScrollToEnd();
    } else {
        return CFramePane::HandleKey(message);
    }
    return true;
}

bool CScroller::HandleValue(const CValueMessage& message) {
    const auto* number = dynamic_cast<const CValMsg<CNumber>*>(&message);
    for (const std::size_t bar : {kHorizontal, kVertical}) {
        if (message.GetID() != kBars[bar].id) {
            continue;
        }
        if (CScrollPane* pane = GetScrollPane(); pane != nullptr && number != nullptr) {
            // Starts from the current position, so that only the coordinate of this bar changes.
            CDoublePoint position = pane->GetScrollPosition();
            // Whole positions only: 2.5 becomes 3 and -2.5 becomes -3.
            position.*kViewAxes[bar].coordinate = RoundHalfAwayFromZero(number->GetValue());
            // No notification is asked for, as the bar that sent the value already shows it.
            pane->ScrollToPosition(position, {.notify = false});
        }
        // The ID alone decides that the message is used up, even if it carries no number or there
        // is no pane.
        return true;
    }
    return false;
}

bool CScroller::HandleOther(const CMessage& message) {
    const auto* scroll = dynamic_cast<const CScrollMessage*>(&message);
    const CMessenger* pane = GetScrollPane();
    // Scroll messages of other senders are left to others, since their positions mean nothing to
    // these bars.
    if (scroll == nullptr || pane == nullptr || scroll->GetSender() != pane) {
        return false;
    }
    for (const std::size_t bar : {kHorizontal, kVertical}) {
        const auto along = kViewAxes[bar].coordinate;
        // A bar whose axis did not move is neither set nor redrawn.
        if (CScrollbarControl* control = FindBar(bar); control != nullptr && scroll->GetDelta().*along != 0) {
            control->SetValue(scroll->GetPosition().*along);
            FindBarView(bar)->UpdateOwn();
        }
    }
    return true;
}

}  // namespace Welkin

/*
 * Derives the parts of a scroll bar from its frame and a scroll state, and paints them. The
 * constructor fixes axis, track and thumb once; rectangles, hit tests, drag positions and drawing
 * are all computed from these. A layout is thus a snapshot, and a new frame or state needs a new
 * layout.
 */
#include "welkin/controls/scrollbars/NativeBarLayout.h"

#include "welkin/graphics/skin/SkinCanvas.h"
#include "welkin/graphics/skin/SkinPath.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {
namespace {

using enum ScrollbarPart;

constexpr double kArrowLength = 16.0;
// Also the length of the thumb when the page is 0.
constexpr double kLeastThumbLength = 10.0;
constexpr double kThumbCornerCut = 2.0;
constexpr double kArrowMargin = 2.0;

// For a track from 16 to 184 and a state of 0 to 99 with page 20 and position 40, the length is 20
// / 99 of 168, cut to 33. The last position is 80, so the thumb starts halfway along the free 135,
// at 83.5.
Span PlaceThumb(Span track, const NativeScrollState& state) {
    // Equal ends would divide by zero below. The empty span makes HasThumb() false.
    if (state.maximum == state.minimum) {
        return {};
    }
    const double shown = static_cast<double>(state.page) / (state.maximum - state.minimum);
    const double length = std::max(std::trunc(shown * track.Length()), kLeastThumbLength);
    const std::int32_t positions = state.GetLastPosition() - state.minimum;
    // When the page covers the whole range there is nowhere to scroll, and the thumb stays at the
    // start of the track.
    const double at = positions > 0 ? static_cast<double>(state.position - state.minimum) / positions : 0.0;
    return Span{0.0, length}.MovedBy(track.low + (track.Length() - length) * at);
}

// On the canvas a whole coordinate is the middle of a unit; these rectangles are given by their edges.
CDoubleRect ToCanvas(const CDoubleRect& rect) {
    // Edges 16 and 32 become 15.5 and 31.5, which encloses the units 16 to 31 exactly.
    return CDoubleRect(CIntRect(rect)).OffsetBy(-0.5, -0.5);
}

SkinPath MakeOctagon(const CDoubleRect& outer) {
    const CDoubleRect inner = outer.InsetBy(kThumbCornerCut, kThumbCornerCut);
    return SkinPath::MakePolygon({{inner.left, outer.top},
                                  {inner.right, outer.top},
                                  {outer.right, inner.top},
                                  {outer.right, inner.bottom},
                                  {inner.right, outer.bottom},
                                  {inner.left, outer.bottom},
                                  {outer.left, inner.bottom},
                                  {outer.left, inner.top}});
}

// In a box from 0 to 16 with a vertical axis, the first arrow has its apex at (8, 2) and its base
// from (2, 14) to (14, 14). The second is its mirror image.
SkinPath MakeArrow(const CDoubleRect& box, SliderAxis axis, ScrollbarPart arrow) {
    const CDoubleRect inner = box.InsetBy(kArrowMargin, kArrowMargin);
    const Span along = axis.Along(inner);
    const Span across = axis.Across(inner);
    const double apex = arrow == kFirstArrow ? along.low : along.high;
    const double base = arrow == kFirstArrow ? along.high : along.low;
    return SkinPath::MakePolygon(
        {axis.MakePoint(apex, across.Middle()), axis.MakePoint(base, across.low), axis.MakePoint(base, across.high)});
}

}  // namespace

// The initialisers build on each other: the track needs the axis, and the thumb the track. The
// members must stay declared in this order. A square bar counts as horizontal.
NativeBarLayout::NativeBarLayout(const CDoubleRect& bar, const NativeScrollState& state)
    : bar_(bar),
      state_(state),
      axis_{bar.Height() > bar.Width()},
      track_{axis_.Along(bar).low + kArrowLength, axis_.Along(bar).high - kArrowLength},
      thumb_(PlaceThumb(track_, state)) {}

CDoubleRect NativeBarLayout::GetRect(ScrollbarPart part) const {
    const auto along = [this](double low, double high) { return axis_.MakeRect({low, high}, axis_.Across(bar_)); };
    switch (part) {
        case kFirstArrow: return along(track_.low - kArrowLength, track_.low);
        case kSecondArrow: return along(track_.high, track_.high + kArrowLength);
        case kTrack: return along(track_.low, track_.high);
        case kThumb: return along(thumb_.low, thumb_.high);
        // PartContains() counts the far edges in, so the page areas keep one unit away from their
        // neighbours. With a thumb from 83 to 116, they end at 82 and start at 117.
        case kPageBefore: return along(track_.low + 1, thumb_.low - 1);
        case kPageAfter: return along(thumb_.high + 1, track_.high - 1);
        default: return {};
    }
}

bool NativeBarLayout::PartContains(ScrollbarPart part, CDoublePoint point) const {
    const CDoubleRect rect = GetRect(part);
    return HitsRect({rect.left, rect.top, rect.right + 1, rect.bottom + 1}, point);
}

ScrollbarPart NativeBarLayout::HitTest(CDoublePoint point) const {
    // The order decides where parts overlap. In a bar 20 long, the arrows cover 0 to 16 and 4 to
    // 20, and the second one wins. The track itself is not tested, as the thumb and page areas
    // stand for it.
    for (const ScrollbarPart part : {kSecondArrow, kFirstArrow, kThumb, kPageAfter, kPageBefore}) {
        if (PartContains(part, point)) {
            return part;
        }
    }
    return kNone;
}

std::int32_t NativeBarLayout::ThumbToPosition(double thumbStart) const {
    const Span travel = GetThumbTravel();
    if (travel.Length() <= 0) {
        return state_.minimum;
    }
    // A start outside the travel gives the first or last position. With the thumb 33 long in a
    // track from 16 to 184, the travel is 17 to 150, and a start of 83.5 gives half of 80
    // positions, 40. Fractions are cut, so the last position needs the thumb at the very end.
    const double at = std::clamp((thumbStart - travel.low) / travel.Length(), 0.0, 1.0);
    return state_.minimum + static_cast<std::int32_t>((state_.GetLastPosition() - state_.minimum) * at);
}

void NativeBarLayout::Draw(CSystemPort& port, SliderAxis pointing) const {
    CDrawTools& tools = *GetDrawTools();
    port.FillRect(bar_, CPaintState(HasThumb() ? tools.GetThemeColor61() : tools.GetThemeColor62()));
    // Without a thumb the bar is only its background, with no arrows either.
    if (!HasThumb()) {
        return;
    }
    SkinCanvas canvas(port, bar_);
    if (!canvas.IsUsable()) {
        return;
    }
    canvas.PlaceWidget(bar_);
    canvas.Fill(MakeOctagon(ToCanvas(GetRect(kThumb))), ToGdiplusColor(tools.GetThemeColor63()));
    for (const ScrollbarPart arrow : {kFirstArrow, kSecondArrow}) {
        canvas.Fill(MakeArrow(ToCanvas(GetRect(arrow)), pointing, arrow), ToGdiplusColor(tools.GetThemeColor64()));
    }
    canvas.CopyBack(bar_);
}

}  // namespace Welkin

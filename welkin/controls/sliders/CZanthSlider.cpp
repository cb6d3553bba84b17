/*
 * Measures and draws a linear slider in three styles. A table of measurements, chosen by style and
 * size, feeds MakeBand, which turns distances along and across the slider into rectangles for
 * either orientation, so drawing and hit testing agree. DrawContent paints background, track, tick
 * and thumb in that order. With a fill, the track is built from groove images with a strip of
 * colours over them; without one, the skin draws it. DrawFill caches that strip in `fillImage_`,
 * and InvalidateFill drops it.
 */
#include "welkin/controls/sliders/CZanthSlider.h"

#include "welkin/controls/ControlLook.h"
#include "welkin/controls/sliders/SliderSizes.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"

namespace Welkin {
namespace {

constexpr double kThemedGrooveThickness = 3.0;
constexpr double kHitBandExtra = 2.0;
constexpr double kFewestPreferredPositions = 51.0;
constexpr double kMostPreferredPositions = 201.0;
constexpr double kMostMinimumPositions = 101.0;

// A part that runs the length of the slider.
struct Strip {
    double inset;
    Span depth;
};

// A part that travels with a position, from which `reach` counts.
struct Marker {
    Span reach;
    Span depth;
};

// At position 50 the window runs from 49 to 52: three units, with the position's own unit in the
// middle.
constexpr Marker kBlockMarker{{-1, 2}, {4, 14}};

struct GrooveImages {
    using Getter = const CPixmapPair& (CDrawTools::*)();
    Getter start, middle, end;
};

struct ThumbIcons {
    using Getter = const CStateIconSet& (CDrawTools::*)();
    Getter up, down, left, right;
};

GrooveImages ChooseGrooveImages(ESliderStyle style, bool vertical) {
    using T = CDrawTools;
    // The style's numeric value picks the row, so the rows must keep the order of the enum's
    // values. An unknown style takes the standard row, which keeps the index inside the table.
    static constexpr GrooveImages kImages[][2] = {
        {{&T::GetSliderGrooveLeftImage, &T::GetSliderGrooveHMidImage, &T::GetSliderGrooveRightImage},
         {&T::GetSliderGrooveTopImage, &T::GetSliderGrooveVMidImage, &T::GetSliderGrooveBottomImage}},
        {{&T::GetSlider2GrooveLeftImage, &T::GetSlider2GrooveHMidImage, &T::GetSlider2GrooveRightImage},
         {&T::GetSlider2GrooveTopImage, &T::GetSlider2GrooveVMidImage, &T::GetSlider2GrooveBottomImage}},
        {{&T::GetSlider3GrooveLeftImage, &T::GetSlider3GrooveHMidImage, &T::GetSlider3GrooveRightImage},
         {&T::GetSlider3GrooveTopImage, &T::GetSlider3GrooveVMidImage, &T::GetSlider3GrooveBottomImage}},
    };
    const bool known = style == kSlider_Block || style == kSlider_Dorvane;
    return kImages[known ? style : kSlider_Standard][vertical ? 1 : 0];
}

ThumbIcons ChooseThumbIcons(ESliderStyle style, EControlSize size) {
    using T = CDrawTools;
    if (style == kSlider_Block) {
        return {&T::GetSlider2UpButtonIcons, &T::GetSlider2DnButtonIcons, &T::GetSlider2LfButtonIcons,
                &T::GetSlider2RtButtonIcons};
    }
    if (style == kSlider_Dorvane) {
        return {&T::GetSlider3UpButtonIcons, &T::GetSlider3DnButtonIcons, &T::GetSlider3LfButtonIcons,
                &T::GetSlider3RtButtonIcons};
    }
    // Size matters only to the standard look. GetMetrics makes the same choice, and the two must
    // agree or images and rectangles would not fit each other.
    if (size == kControlSize_Large) {
        return {&T::GetSliderUpButtonLgIcons, &T::GetSliderDnButtonLgIcons, &T::GetSliderLfButtonLgIcons,
                &T::GetSliderRtButtonLgIcons};
    }
    return {&T::GetSliderUpButtonSmIcons, &T::GetSliderDnButtonSmIcons, &T::GetSliderLfButtonSmIcons,
            &T::GetSliderRtButtonSmIcons};
}

// Gives 0 when `last` is 0, as for a range of a single place, instead of dividing by it; index 50
// of 100 gives 0.5.
double FractionOf(std::int32_t index, std::int32_t last) {
    return last > 0 ? static_cast<double>(index) / last : 0.0;
}

}  // namespace

// The measurements of one look. In all four tables `fill.inset` equals `travelInset`, so the fill
// begins and ends with the thumb's travel, and a thumb position less the first one is also an
// index into the fill.
struct CZanthSlider::Metrics {
    double travelInset;
    Strip track;
    double capLength;
    Strip fill;
    Marker thumb;
    Marker thumbImage;
};

CZanthSlider::CZanthSlider(CView* parent, UlxGeneratorContext& context)
    : CCustomSlider(parent, context),
      style_(ReadSliderStyle(context)),
      ticks_(ReadSliderTicks(context)),
      tickLocation_(ReadSliderTickLocation(context)),
      fill_(ReadSliderFillSettings(context)) {
    FinishConstruction();
}

CZanthSlider::CZanthSlider(CView* parent, const ViewSetup& setup, const SliderLook& look, const SliderRange& range)
    : CCustomSlider(parent, setup, look.shape, range),
      style_(look.style),
      ticks_(look.ticks),
      tickLocation_(look.tickLocation) {
    FinishConstruction();
}

// Defined here because deleting `fillImage_` needs the complete CMemoryPixmap, which the header
// only declares. Dispose runs while the object is still a CZanthSlider, so virtual calls from it
// still reach this class.
CZanthSlider::~CZanthSlider() {
    Dispose();
}

void CZanthSlider::FinishConstruction() {
    // The tick, the fill and the thumb image depend on the active state, so a change of it has to
    // cause a redraw.
    SetInvalidOnActivate(true);
    SetDrawBuffer(true);
    CSliderControl::ConstrainValue();
}

void CZanthSlider::MeasureLayout(CView& /*container*/, UlxGeneratorContext& context) {
    const ESliderStyle style = ReadSliderStyle(context);
    const EControlSize size = ReadControlSize(context);
    const SliderAxis axis{IsVerticalOrient(ReadControlOrient(context))};
    const CDoublePoint natural =
        axis.MakePoint(GetSliderDefaultLength(context, style, size), GetSliderThickness(style, size));
    context.record.FillUnsetSize(natural.x, natural.y);
}

void CZanthSlider::SetFill(const SliderFill& fill, bool now) {
    // The callback and its data are compared as pointers, so new contents behind the same pointer
    // count as no change and need InvalidateFill.
    if (fill != fill_) {
        fill_ = fill;
        InvalidateFill(now);
    }
}

void CZanthSlider::SetCustomFill(SliderFillCallback callback, void* data, bool now) {
    SetFill({fill_.kind, fill_.color1, fill_.color2, callback, data}, now);
}

void CZanthSlider::InvalidateFill(bool now) {
    // Dropped before the redraw, because DrawFill would reuse an image whose size still fits.
    fillImage_.reset();
    RefreshOwn(now);
}

void CZanthSlider::SetTicks(ESliderTicks ticks, CNumber location, bool now) {
    ticks_ = ticks;
    tickLocation_ = location;
    RefreshOwn(now);
}

SliderColor CZanthSlider::ComputeFillColor(double t) const {
    // A custom kind without a callback also ends up in MixFillColor, which answers mid grey.
    if (fill_.kind != kSliderFill_Custom || !fill_.callback) {
        return MixFillColor(fill_, t);
    }
    SliderColor color{0xFF, 0xFF, 0xFF};
    fill_.callback(t, color, *this, fill_.data);
    return color;
}

// --- Geometry --------------------------------------------------------------------------------------------------------

const CZanthSlider::Metrics& CZanthSlider::GetMetrics() const {
    // Reaches count from the thumb's position. At the first position of the standard look, 6 in a
    // content rectangle that starts at 0, the thumb's rectangle runs from 0.5 to 11.5 and its
    // image from 3 to 10, so neither sticks out at the end.
    static constexpr Metrics kStandard{6, {4, {3, 7}}, 2, {6, {4, 6}}, {{-5.5, 5.5}, {0, 10}}, {{-3, 4}, {1, 12}}};
    static constexpr Metrics kLarge{8, {6, {5, 9}}, 2, {8, {6, 8}}, {{-7.5, 7.5}, {-1, 14}}, {{-4, 5}, {0, 16}}};
    static constexpr Metrics kBlock{4, {3, {6, 10}}, 1, {4, {7, 9}}, {{-4, 5}, {0, 16}}, {{-4, 5}, {0, 16}}};
    static constexpr Metrics kDorvane{6, {4, {3, 9}}, 3, {6, {6, 8}}, {{-6, 7}, {0, 12}}, {{-6, 7}, {0, 12}}};
    if (style_ == kSlider_Block) {
        return kBlock;
    }
    if (style_ == kSlider_Dorvane) {
        return kDorvane;
    }
    return GetControlSize() == kControlSize_Large ? kLarge : kStandard;
}

Span CZanthSlider::GetLengthSpan(double inset) const {
    const Span whole = GetAxis().Along(GetContentRect());
    return {whole.low + inset, whole.high - inset};
}

// Depth grows from the low edge when the thumb points right or down, and is mirrored from the high
// edge otherwise. In a rectangle 20 units across, a depth of 3 to 7 gives 3 to 7 or 13 to 17.
CDoubleRect CZanthSlider::MakeBand(Span along, Span depth) const {
    const Span whole = GetAxis().Across(GetContentRect());
    const Span across =
        PointsRightOrDown() ? depth.MovedBy(whole.low) : Span{whole.high - depth.high, whole.high - depth.low};
    return GetAxis().MakeRect(along, across);
}

TrackRange CZanthSlider::GetTrackRange() const {
    const Span travel = GetLengthSpan(GetMetrics().travelInset);
    const auto first = static_cast<std::int32_t>(travel.low);
    // Positions name whole units, so the last one lies one before the end: content from 0 to 120
    // with an inset of 6 gives 6 to 113. When the slider is too short for both insets, `max` keeps
    // the range from turning over: a length of 10 gives 6 to 6.
    return {first, std::max(first, static_cast<std::int32_t>(travel.high - 1))};
}

CRegion CZanthSlider::GetTrackRect() const {
    const Strip& track = GetMetrics().track;
    return CRegion(MakeBand(GetLengthSpan(track.inset), track.depth));
}

CRegion CZanthSlider::GetThumbRect(std::int32_t position) const {
    const Marker& thumb = GetMetrics().thumb;
    return CRegion(MakeBand(thumb.reach.MovedBy(position), thumb.depth));
}

CRegion CZanthSlider::GetTickRect(std::int32_t position) const {
    return CRegion(MakeBand(Span{0, 1}.MovedBy(position), {0, GetSliderThickness(style_, GetControlSize())}));
}

CDoubleRect CZanthSlider::GetFillRect() const {
    const Strip& fill = GetMetrics().fill;
    return MakeBand(GetLengthSpan(fill.inset), fill.depth);
}

CDoubleRect CZanthSlider::GetBlockRect(std::int32_t position) const {
    return style_ == kSlider_Block ? MakeBand(kBlockMarker.reach.MovedBy(position), kBlockMarker.depth) : CDoubleRect();
}

bool CZanthSlider::HitTrack(CDoublePoint point) const {
    // The band is deeper than the slider by kHitBandExtra; the intersection keeps it from
    // accepting points outside the content rectangle.
    const double depth = GetSliderThickness(style_, GetControlSize()) + kHitBandExtra;
    return HitsRect(MakeBand(GetLengthSpan(0), {0, depth}).Intersection(GetContentRect()), point);
}

CDoublePoint CZanthSlider::GetSizeForPositions(double fewest, double most) const {
    // A count of 1001 is measured as 101 positions for the minimum size and 201 for the preferred
    // one; a count of 11 as 11 and 51.
    const double positions = std::clamp(CountSliderPositions({value_, minimum_, maximum_}), fewest, most);
    return GetAxis().MakePoint(GetSliderLength(positions, style_, GetControlSize()),
                               GetSliderThickness(style_, GetControlSize()));
}

CDoublePoint CZanthSlider::GetMinimumSize() const {
    return GetSizeForPositions(1, kMostMinimumPositions);
}

CDoublePoint CZanthSlider::GetPreferredSize() const {
    return GetSizeForPositions(kFewestPreferredPositions, kMostPreferredPositions);
}

// --- Drawing ---------------------------------------------------------------------------------------------------------

void CZanthSlider::DrawContent(const CDrawArea& area) {
    const std::int32_t position = GetThumbPosition();
    DrawBackground(area);

    const CRegion track = GetTrackRect();
    // Only the drawing area is narrowed to `part`. The whole `track` is passed on, because the
    // groove is laid out over its full length.
    if (CRegion part = track & area.GetRegion(); !part.IsEmpty()) {
        if (HasFill()) {
            DrawTrack(CDrawArea(area, std::move(part)), track);
        } else {
            DrawThemedGroove(area, track.GetBoundsRect());
        }
    }
    if (ticks_ != kTicks_None) {
        const CRegion tick = GetTickRect(ValueToPosition(tickLocation_));
        DrawClipped(area, tick & area.GetRegion(), [&](const CDrawArea& part) { DrawTick(part, tick, position); });
    }
    // Comes last so that the thumb covers the tick and the track.
    if (const CDoubleRect thumb = GetThumbRect(position).GetBoundsRect(); area.GetRegion().IntersectsRect(thumb)) {
        DrawThemedThumb(area, thumb);
    }
}

void CZanthSlider::DrawThemedGroove(const CDrawArea& area, const CDoubleRect& track) const {
    const SliderAxis axis = GetAxis();
    SkinFor(*this, area)
        .DrawSliderTrack(
            axis.MakeRect(axis.Along(track), Span::Around(axis.Across(track).Middle(), kThemedGrooveThickness)));
}

void CZanthSlider::DrawThemedThumb(const CDrawArea& area, const CDoubleRect& thumb) const {
    const ThumbDirection ifHorizontal = PointsRightOrDown() ? ThumbDirection::kDown : ThumbDirection::kUp;
    SkinFor(*this, area).DrawSliderThumb(thumb, IsVertical() ? ThumbDirection::kLeft : ifHorizontal);
}

void CZanthSlider::DrawTrack(const CDrawArea& area, const CRegion& track) {
    DrawGroove(area.GetPort(), style_, track.GetBoundsRect(), GetMetrics().capLength);
}

// The images follow `track`, but the fill takes its place from GetFillRect, so an override that
// moves one has to move the other. A track of 4 to 116 with caps of 2 is split into 4 to 6, 6 to
// 114 and 114 to 116.
void CZanthSlider::DrawGroove(CSystemPort& port, ESliderStyle style, const CDoubleRect& track, double capLength) {
    const SliderAxis axis = GetAxis();
    const auto drawPiece = [&](GrooveImages::Getter image, Span along) {
        port.DrawPixmapPair((GetDrawTools()->*image)(), axis.MakeRect(along, axis.Across(track)));
    };
    const GrooveImages images = ChooseGrooveImages(style, IsVertical());
    const auto [start, end] = axis.Along(track);
    drawPiece(images.middle, {start + capLength, end - capLength});
    drawPiece(images.start, {start, start + capLength});
    drawPiece(images.end, {end - capLength, end});

    if (const CIntRect fill(GetFillRect()); HasFill() && !fill.IsEmpty()) {
        DrawFill(port, fill);
    }
}

CPixmapPair CZanthSlider::GetThumbImage(ESliderStyle style) const {
    const ThumbIcons icons = ChooseThumbIcons(style, GetControlSize());
    const ThumbIcons::Getter ifVertical = PointsRightOrDown() ? icons.right : icons.left;
    const ThumbIcons::Getter ifHorizontal = PointsRightOrDown() ? icons.down : icons.up;
    const CStateIconSet& states = (GetDrawTools()->*(IsVertical() ? ifVertical : ifHorizontal))();
    return states.GetStatePixmap(
        {.enabled = IsEnabled(), .active = IsActive(), .pressed = flags_.pressed, .rollover = flags_.rollover});
}

void CZanthSlider::DrawThumb(const CDrawArea& area, const CRegion& /*thumb*/, std::int32_t position) {
    const Marker& image = GetMetrics().thumbImage;
    area.GetPort().DrawPixmapPair(GetThumbImage(style_), MakeBand(image.reach.MovedBy(position), image.depth));

    if (const CDoubleRect block = GetBlockRect(position); HasFill() && !block.IsEmpty()) {
        const auto [first, last] = GetTrackRange();
        // Taken as an offset into the travel, so that the block matches the fill at the thumb's
        // position: 113 in a travel of 6 to 113 is 107 of 107, which gives 1.
        const SliderColor color = ComputeFillColor(FractionOf(position - first, last - first));
        // Packed as 0xRRGGBB: 0x12, 0x34 and 0x56 become 0x123456.
        area.GetPort().FillRect(block, CPaintState(CColor{color.red} << 16 | CColor{color.green} << 8 | color.blue));
    }
}

void CZanthSlider::DrawTick(const CDrawArea& area, const CRegion& tick, std::int32_t /*thumbPosition*/) {
    if (IsOperable()) {
        area.GetPort().FillRegion(tick, GetDrawTools()->GetShadowPaint());
    }
}

std::unique_ptr<CMemoryPixmap> CZanthSlider::MakeFillImage(CIntPoint size) const {
    constexpr int kDepth = 8;
    constexpr int kPlanes = 3;
    auto image = std::make_unique<CMemoryPixmap>(kDepth, size.x, size.y, kPlanes);
    // In a vertical strip the next sample is a whole row further, and a row may take more bytes
    // than its single pixel.
    const std::int64_t step = IsVertical() ? image->GetRowBytes() : 1;
    const std::int64_t planeBytes = image->GetPlaneBytes();
    const std::int32_t length = IsVertical() ? size.y : size.x;
    for (std::int32_t index = 0; index < length; ++index) {
        const SliderColor color = ComputeFillColor(FractionOf(index, length - 1));
        std::uint8_t* sample = image->GetData() + index * step;
        // The image is planar: the same offset in three consecutive planes holds red, green and
        // blue.
        sample[0] = color.red;
        sample[planeBytes] = color.green;
        sample[2 * planeBytes] = color.blue;
    }
    return image;
}

void CZanthSlider::DrawFill(CSystemPort& port, const CIntRect& rect) {
    if (!IsOperable()) {
        return;
    }
    const CIntPoint size = IsVertical() ? CIntPoint(1, rect.Height()) : CIntPoint(rect.Width(), 1);
    // Size is the only thing checked here, so whatever changes the colours must go through
    // InvalidateFill. The single row or column is then stretched over the depth of the fill.
    if (!fillImage_ || fillImage_->GetSize() != size) {
        fillImage_ = MakeFillImage(size);
    }
    port.DrawPixmap(*fillImage_, CDoubleRect(fillImage_->GetBounds()), CDoubleRect(rect));
}

}  // namespace Welkin

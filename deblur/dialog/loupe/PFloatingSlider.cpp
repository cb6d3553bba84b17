/*
 * Draws a slider that can sit on top of a picture its parent has drawn. The parent calls DrawInto
 * with its port, which saves the pixels under the slider and then paints the groove and thumb over
 * them. When the slider later redraws alone, DrawContent puts the saved pixels back first, so the
 * old thumb disappears without the parent drawing again.
 */
#include "deblur/dialog/loupe/PFloatingSlider.h"

#include "deblur/dialog/loupe/LoupePicture.h"
#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/screen/Scaling.h"

namespace Project {
namespace {

// Insets count from the slider's ends, depths from the edge that the thumb stands on.
constexpr double kTravelInset = 6;
constexpr double kGrooveInset = 3;
constexpr double kCapLength = 1;
constexpr Span kGrooveDepth{6, 10};
// One unit inside the groove's 6..10 on both sides; GetFillRect insets the ends by the cap's one
// unit too.
constexpr Span kFillDepth{7, 9};
constexpr Span kThumbReach{-6, 7};
constexpr Span kThumbDepth{0, 12};

}  // namespace

PFloatingSlider::PFloatingSlider(CView* parent, const ViewSetup& setup, const SliderRange& range, EControlOrient orient)
    : CZanthSlider(parent, setup, {.shape = {.orient = orient}}, range) {}

PFloatingSlider::~PFloatingSlider() {
    Dispose();
}

TrackRange PFloatingSlider::GetTrackRange() const {
    const Span travel = GetLengthSpan(kTravelInset);
    const auto first = static_cast<std::int32_t>(travel.low);
    // A travel of 6..94 gives 6..93. In a slider too short for its insets the maximum keeps the
    // last position from falling below the first.
    return {first, std::max(first, static_cast<std::int32_t>(travel.high - 1))};
}

CRegion PFloatingSlider::GetTrackRect() const {
    return CRegion(MakeBand(GetLengthSpan(kGrooveInset), kGrooveDepth));
}

CRegion PFloatingSlider::GetThumbRect(std::int32_t position) const {
    // The reach is relative to the position: a thumb at 50 covers 44..57.
    return CRegion(MakeBand(kThumbReach.MovedBy(position), kThumbDepth));
}

CDoubleRect PFloatingSlider::GetFillRect() const {
    return MakeBand(GetLengthSpan(kGrooveInset + kCapLength), kFillDepth);
}

// The parent does not draw while one of its sliders is dragged, and has to catch up afterwards.
void PFloatingSlider::TrackTo(const TrackingState& state, bool now) {
    // Read before the base class runs, because that call may replace the stored tracking state.
    const bool ends = GetTrackingState().flags.tracking && !state.flags.tracking;
    CZanthSlider::TrackTo(state, now);
    if (ends && GetParent()) {
        GetParent()->Invalidate();
    }
}

void PFloatingSlider::DrawInto(CSystemPort& port) {
    CImage& backdrop = EnsureImage(backdrop_, CIntRect(ScaleRectRounded(GetFrame(), port.GetScale())).Size());
    // The pixels are saved before anything of the slider is drawn; otherwise a later redraw would
    // bring an old thumb back.
    backdrop.CopyBits(port, GetFrame(), backdrop.GetLocalBounds());

    const CDoublePoint origin = port.GetOrigin();
    // Track and thumb are placed in the slider's own coordinates, so the parent's port is shifted
    // for them and set back afterwards.
    port.SetOrigin(origin - GetLocalOrigin());
    DrawTrackAndThumb(CDrawArea(port, GetBoundsRegion()));
    port.SetOrigin(origin);
}

void PFloatingSlider::DrawContent(const CDrawArea& area) {
    // Until DrawInto has run there is no saved picture, and the plain background is used.
    if (backdrop_) {
        area.GetPort().CopyBits(*backdrop_, backdrop_->GetLocalBounds(), GetBounds());
    } else {
        area.GetPort().FillRect(GetBounds(), GetBackgroundPaint().paint);
    }
    DrawTrackAndThumb(area);
}

void PFloatingSlider::DrawTrackAndThumb(const CDrawArea& area) {
    DrawTrack(area, GetTrackRect());
    DrawThumb(area, GetThumbRect(GetThumbPosition()), GetThumbPosition());
}

void PFloatingSlider::DrawTrack(const CDrawArea& area, const CRegion& track) {
    DrawGroove(area.GetPort(), kSlider_Block, track.GetBoundsRect(), kCapLength);
}

void PFloatingSlider::DrawThumb(const CDrawArea& area, const CRegion& thumb, std::int32_t /*position*/) {
    area.GetPort().DrawPixmapPair(GetThumbImage(kSlider_Dorvane), thumb.GetBoundsRect());
}

}  // namespace Project

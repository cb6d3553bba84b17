// The zoom, its ladder and its limits, and the zoom pane's drawing.
#include "welkin/views/panes/CZoomPane.h"

#include <array>
#include <span>

#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ViewAttributes.h"
#include "welkin/runtime/base/Math.h"
#include "welkin/views/core/CSliderControl.h"

namespace Welkin {

namespace {

// Must stay in ascending order, because NextZoomIn and NextZoomOut find their rung by binary
// search.
constexpr std::array kLadder{0.001, 0.005, 0.01, 0.025, 0.0625, 0.125, 0.25, 1.0 / 3, 0.5, 2.0 / 3,
                             1.0,   2.0,   3.0,  4.0,   6.0,    8.0,   10.0, 12.0,    16.0};

// How long a side of the scaled content may get, in view units.
constexpr double kLargestExtent = 32000.0;
constexpr double kLargestBigExtent = 1073741823.0;

// A view no larger than the content on both axes is returned as it is. Otherwise the result is the
// largest size with the view's proportions that fits in the content. With a content of 200 by 100,
// a view of 400 by 100 has an aspect of 4; the width of 400 is too much, so the result is 200 by
// 50.
CDoublePoint ComputeReferenceSize(CDoublePoint view, CDoublePoint content) {
    // Without this, a height of zero would divide by zero below, and a width of zero would give an
    // aspect that does so later.
    if (view.x <= 0 || view.y <= 0) {
        return {};
    }
    if (view.x <= content.x && view.y <= content.y) {
        return view;
    }
    const double aspect = view.x / view.y;
    const double width = RoundHalfAwayFromZero(aspect * content.y);
    return width > content.x ? CDoublePoint(content.x, RoundHalfAwayFromZero(content.x / aspect))
                             : CDoublePoint(width, content.y);
}

}  // namespace

ZoomLimits ReadZoomLimits(const UlxGeneratorContext& context) {
    const ZoomLimits usual;
    return {ReadZoomMin(context, usual.minimum), ReadZoomMax(context, usual.maximum)};
}

// Static, because the constructor calls it for an argument of the base class, before there is a
// pane to call it on.
ScalingChange CZoomPane::ReadZoomedScaling(const UlxGeneratorContext& context) {
    ScalingChange scaling = ReadScaling(context);
    scaling.scale = {ReadZoom(context, scaling.scale.x), ReadZoom(context, scaling.scale.y)};
    return scaling;
}

CZoomPane::CZoomPane(CView* parent, UlxGeneratorContext& context)
    : CScalePane(parent, context, ReadZoomedScaling(context)), limits_(ReadZoomLimits(context)) {
    StartZooming();
}

CZoomPane::CZoomPane(CView* parent, UlxGeneratorContext& context, CDoublePoint contentSize, CDoublePoint resolution,
                     double zoom, ZoomLimits limits)
    : CScalePane(parent, context, contentSize, {zoom, zoom}, resolution), limits_(limits) {
    StartZooming();
}

// The zoom is taken from the scale first, so that the clamping in UpdateZoomLimits compares with
// what is in force. During construction the virtual calls stop at this class: a subclass does not
// hear of the first clamping through its ZoomChanged.
void CZoomPane::StartZooming() {
    zoom_ = GetZoomOfScale();
    UpdateReferenceRect();
    UpdateZoomLimits();
}

CZoomPane::~CZoomPane() {
    CZoomPane::Dispose();
}

// Gives back the suspension of the Space key; a pane that went away under the pointer would
// otherwise leave the shared count raised. Since SetPointerInside acts on changes alone, a second
// run from the destructor gives back nothing more.
void CZoomPane::Dispose() {
    SetPointerInside(false);
    CScalePane::Dispose();
}

// An axis that does not scroll has no scale to go by.
double CZoomPane::GetZoomOfScale() const {
    return IsXScrollable() ? GetScaling().scale.x : GetScaling().scale.y;
}

// The requested limits stay in limits_, so a later call can widen the effective ones again. These
// must be set before SetZoom, which clamps to them.
void CZoomPane::UpdateZoomLimits() {
    const double largestExtent = ScrollsBounds() ? kLargestExtent : kLargestBigExtent;
    effectiveLimits_ = {.minimum = std::max(limits_.minimum, GetZoomForMinimumExtent(1.0)),
                        .maximum = std::min(limits_.maximum, GetZoomForMaximumExtent(largestExtent))};
    SetZoom(zoom_);
}

// Does not assign zoom_, which follows the scale through ScaleChanged. The comparison comes after
// the clamping: at a maximum of 16, asking for 20 while the zoom is 16 changes nothing and
// announces nothing.
void CZoomPane::SetZoom(double zoom, Anchor anchor) {
    zoom = ClampValue(zoom, effectiveLimits_.minimum, effectiveLimits_.maximum);
    if (zoom != zoom_) {
        SetScaling({.scale = {zoom, zoom}, .anchor = anchor});
        ZoomChanged();
    }
}

void CZoomPane::ZoomIn(Anchor anchor) {
    // A fit may have left the zoom above the maximum. Without this test SetZoom would then clamp
    // it, and zooming in would make the content smaller. ZoomOut has the mirrored test.
    if (zoom_ < effectiveLimits_.maximum) {
        SetZoom(NextZoomIn(zoom_), anchor);
    }
}

void CZoomPane::ZoomOut(Anchor anchor) {
    if (zoom_ > effectiveLimits_.minimum) {
        SetZoom(NextZoomOut(zoom_), anchor);
    }
}

// Finds the first rung strictly above, so both 1.0 and 1.5 lead to 2.0. The rung may lie beyond
// the maximum; SetZoom deals with that.
double CZoomPane::NextZoomIn(double zoom) const {
    const auto above = std::ranges::upper_bound(kLadder, zoom);
    return zoom < effectiveLimits_.maximum && above != kLadder.end() ? *above : zoom;
}

double CZoomPane::NextZoomOut(double zoom) const {
    // The top rung is only ever reached from below.
    const auto rungs = std::span(kLadder).first(kLadder.size() - 1);
    // The rung before the first one that is not below `zoom` is strictly smaller: 2.0 and 1.5 both
    // lead to 1.0. At or below the lowest rung there is none before it, and `zoom` is returned.
    const auto notBelow = std::ranges::lower_bound(rungs, zoom);
    return zoom > effectiveLimits_.minimum && notBelow != rungs.begin() ? *std::prev(notBelow) : zoom;
}

CDoublePoint CZoomPane::GetFitZoomPerAxis() const {
    const CDoublePoint room = GetBounds().InsetBy(GetFitCushion(), GetFitCushion()).Size();
    return {GetZoomForWidth(room.x), GetZoomForHeight(room.y)};
}

double CZoomPane::GetFitZoom() const {
    const CDoublePoint fit = GetFitZoomPerAxis();
    return std::min(fit.x, fit.y);
}

// Scales the zoom that fits the whole content by how much smaller the rectangle is, and takes the
// tighter axis. If the whole fits at 1 on both axes, a rectangle of a quarter of its width and
// half its height gives min(4, 2) = 2.
void CZoomPane::ZoomToRect(const CDoubleRect& rect, Enlarging enlarging) {
    if (rect.IsEmpty()) {
        return;
    }
    const CDoublePoint fit = GetFitZoomPerAxis();
    const CDoubleRect whole = GetContentRect();
    const double zoom = std::min(fit.x * (whole.Width() / rect.Width()), fit.y * (whole.Height() / rect.Height()));
    // Tests the zoom before SetZoom clamps it.
    if (enlarging == Enlarging::kAllowed || zoom <= 1) {
        SetZoom(zoom, ImagePointToContent(rect.Center()));
    }
}

// A repeated call returns early and so keeps the zoom. A real change is announced even if the zoom
// was 1 already, and the limits are worked out again for the new resolution, which may move the
// zoom off 1.
void CZoomPane::UseScreenResolution(bool on) {
    if (std::exchange(usesScreenResolution_, on) == on) {
        return;
    }
    SetScaling({.scale = {1.0, 1.0}, .localResolution = on ? kScreenResolution : GetScaling().baseResolution});
    ZoomChanged();
    UpdateZoomLimits();
}

void CZoomPane::ZoomActualPixels() {
    UseScreenResolution(false);
    // Needed when the resolution was already the content's own, as the call above then leaves the
    // zoom alone.
    SetZoom(1.0);
}

// Goes past SetZoom and so past its clamping, and announces the zoom even if it is the same as
// before.
void CZoomPane::ApplyFitScale(FitLimit limit) {
    CScalePane::ApplyFitScale(limit);
    ZoomChanged();
}

// The zoom and the reference rectangle are both renewed before ZoomChanged, so that an override
// finds them in agreement.
void CZoomPane::ScaleChanged() {
    const double previous = std::exchange(zoom_, GetZoomOfScale());
    UpdateReferenceRect();
    // A refit has no caller that would announce it.
    if (IsFitInView() && zoom_ != previous) {
        ZoomChanged();
    }
}

void CZoomPane::UpdateReferenceRect() {
    const CDoublePoint size = ComputeReferenceSize(GetContentRect().Size(), GetUnscaledContentRect().Size());
    referenceRect_ = CDoubleRect::FromOriginAndSize({}, size);
}

CDoubleRect CZoomPane::ViewRectToReference(const CDoubleRect& rect) const {
    return MapRect(rect, GetContentRect(), referenceRect_);
}

CDoubleRect CZoomPane::ReferenceRectToView(const CDoubleRect& rect) const {
    return MapRect(rect, referenceRect_, GetContentRect());
}

MappedArea CZoomPane::ViewRectToReferenceArea(const CDoubleRect& rect) const {
    return MapToContentArea(rect, GetContentRect(), referenceRect_);
}

CIntRect CZoomPane::MapReferenceRectToView(const CIntRect& rect, RoundingFunction round) const {
    return MapRectBetween(rect, CIntRect(referenceRect_), CIntRect(GetContentRect()), round);
}

void CZoomPane::DrawContentMiddle(const CDrawArea& area) {
    area.GetPort().FillRegion(area.GetRegion(), CPaintState(GetDrawTools()->GetWindowColor()));
}

void CZoomPane::DrawContentTop(const CDrawArea& area) {
    if (!PaintsSurround()) {
        return;
    }
    area.GetPort().FillRegion(area.GetRegion(), GetDrawTools()->GetWindowPaint());
    // Outset by one unit, an empty rectangle would still be framed, as a box of two by two. For
    // other content the outset puts the line just outside it.
    if (!GetContentRect().IsEmpty()) {
        area.GetPort().FrameRectWithPen(GetContentRect().InsetBy(-1, -1), CPenState(kBlackColor));
    }
}

}  // namespace Welkin

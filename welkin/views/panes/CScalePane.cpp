#include "welkin/views/panes/CScalePane.h"

#include <cmath>

#include "welkin/layout/attributes/ViewAttributes.h"
#include "welkin/views/core/ViewAxis.h"

namespace Welkin {

namespace {

constexpr CDoublePoint kCenterFraction{0.5, 0.5};

// `binding` says which axes scroll, and so take part.
ContentScaling WithChange(ContentScaling scaling, const ScalingChange& change, std::uint32_t binding) {
    for (const ViewAxis& axis : kViewAxes) {
        if ((binding & axis.scrollable) == 0) {
            continue;
        }
        const auto takeIfPositive = [&axis](CDoublePoint& value, CDoublePoint given) {
            if (given.*axis.coordinate > 0) {
                value.*axis.coordinate = given.*axis.coordinate;
            }
        };
        axis.Set(scaling.content, axis.Of(change.content.value_or(scaling.content)));
        takeIfPositive(scaling.scale, change.scale);
        takeIfPositive(scaling.baseResolution, change.baseResolution);
        takeIfPositive(scaling.localResolution, change.localResolution);
    }
    return scaling;
}

CDoublePoint GetScaledSize(const ContentScaling& scaling) {
    return MultiplyAxes(scaling.content.Size(), scaling.GetEffectiveScale());
}

ViewSetup ReadScaledViewSetup(const CView* parent, UlxGeneratorContext& context, const ScalingChange& initial) {
    ViewSetup setup = ReadViewSetup(parent, context);
    setup.imageSize = GetScaledSize(WithChange({}, initial, setup.binding));
    return setup;
}

double ZoomForLength(double length, double contentLength, double resolutionRatio) {
    return length > 0 && contentLength > 0 ? length / (resolutionRatio * contentLength) : 1.0;
}

}  // namespace

ScalingChange CScalePane::ReadScaling(const UlxGeneratorContext& context) {
    return {.content = CDoubleRect(0, 0, ReadViewBoundsWidth(context), ReadViewBoundsHeight(context)),
            .scale = {ReadScaleX(context), ReadScaleY(context)},
            .baseResolution = {ReadBaseResolutionX(context), ReadBaseResolutionY(context)},
            .localResolution = {ReadLocalResolutionX(context), ReadLocalResolutionY(context)}};
}

CScalePane::CScalePane(CView* parent, UlxGeneratorContext& context)
    : CScalePane(parent, context, ReadScaling(context)) {}

CScalePane::CScalePane(CView* parent, UlxGeneratorContext& context, CDoublePoint contentSize, CDoublePoint scale,
                       CDoublePoint resolution)
    : CScalePane(parent, context,
                 {.content = CDoubleRect::FromOriginAndSize({}, contentSize),
                  .scale = scale,
                  .baseResolution = resolution,
                  .localResolution = resolution}) {}

CScalePane::CScalePane(CView* parent, UlxGeneratorContext& context, const ScalingChange& initial)
    : CScrollPane(parent, context, ReadScaledViewSetup(parent, context, initial)),
      scaling_(WithChange({.content = GetContentRect()}, initial, GetBinding())),
      fitCushion_(ReadFitInViewCushion(context)) {
    if (ReadFitInView(context)) {
        FitInView();
    }
}

void CScalePane::SetScaling(const ScalingChange& change) {
    ContentScaling scaling = WithChange(scaling_, change, GetBinding());
    if (IsFitInView()) {
        const std::optional<double> fit = ComputeFitScale(GetBounds(), scaling, fitCushion_);
        scaling.scale = fit ? CDoublePoint(*fit, *fit) : scaling_.scale;
    }
    if (scaling != scaling_) {
        ApplyScaling(scaling, change);
    }
    ScaleChanged();
}

void CScalePane::ApplyScaling(const ContentScaling& scaling, const ScalingChange& change) {
    scaling_ = scaling;
    CDoublePoint anchor = change.anchor.value_or(ImagePointToContent(GetBounds().Center()));
    CDoubleRect scaled = GetContentRect();
    for (const ViewAxis& axis : kViewAxes) {
        const Span content = axis.Of(scaling.content);
        anchor.*axis.coordinate = std::max(std::min(anchor.*axis.coordinate, content.high - 1), content.low);
        if ((GetBinding() & axis.scrollable) != 0) {
            axis.Set(scaled, {0.0, GetScaledSize(scaling).*axis.coordinate});
        }
    }
    SetContentRectAndPosition(scaled, {.position = MapPoint(anchor, scaling.content, scaled),
                                       .fraction = change.anchor ? change.fraction : kCenterFraction});
}

void CScalePane::SetScale(CDoublePoint scale) {
    fitMode_ = false;
    SetScaling({.scale = scale});
}

void CScalePane::FitInView() {
    if (!fitMode_ && IsXScrollable() && IsYScrollable()) {
        fitMode_ = true;
        SetScaling({});
    }
}

void CScalePane::ApplyFitScale(FitLimit limit) {
    const std::optional<double> fit = ComputeFitScale(GetBounds(), scaling_, fitCushion_);
    if (!fit) {
        return;
    }
    if (limit == FitLimit::kNone || *fit <= 1) {
        SetScaling({.scale = {*fit, *fit}});
    } else if (!GetBounds().Contains(GetContentRect()) || (scaling_.scale.x < 1 && scaling_.scale.y < 1)) {
        SetScaling({.scale = {1.0, 1.0}});
    }
}

std::optional<double> CScalePane::ComputeFitScale(const CDoubleRect& bounds, const ContentScaling& scaling,
                                                  double cushion) {
    const CDoublePoint room = bounds.InsetBy(cushion, cushion).Size();
    const CDoublePoint size = MultiplyAxes(scaling.content.Size(), scaling.GetResolutionRatio());
    const double fit = std::min(room.x / size.x, room.y / size.y);
    return std::isfinite(fit) && fit > 0 ? std::optional(fit) : std::nullopt;
}

double CScalePane::GetZoomForWidth(double length) const {
    return ZoomForLength(length, scaling_.content.Width(), scaling_.GetResolutionRatio().x);
}

double CScalePane::GetZoomForHeight(double length) const {
    return ZoomForLength(length, scaling_.content.Height(), scaling_.GetResolutionRatio().y);
}

double CScalePane::GetZoomForMinimumExtent(double length) const {
    return std::max(GetZoomForWidth(length), GetZoomForHeight(length));
}

double CScalePane::GetZoomForMaximumExtent(double length) const {
    return std::min(GetZoomForWidth(length), GetZoomForHeight(length));
}

CDoubleRect CScalePane::ContentToImageRect(const CDoubleRect& rect) const {
    return MapRect(rect, scaling_.content, GetContentRect());
}

CDoublePoint CScalePane::ImagePointToContent(CDoublePoint point) const {
    return MapPoint(point, GetContentRect(), scaling_.content);
}

MappedArea CScalePane::ImageRectToContent(const CDoubleRect& rect) const {
    return MapToContentArea(rect, GetContentRect(), scaling_.content);
}

CIntRect CScalePane::MapContentRectToView(const CIntRect& rect, RoundingFunction round) const {
    return MapRectBetween(rect, CIntRect(scaling_.content), CIntRect(GetContentRect()), round);
}

void CScalePane::InvalidateContentRect(const CDoubleRect& rect, bool now) {
    RefreshContentRegion(CRegion(ContentToImageRect(rect).InsetBy(-1, -1)), now);
}

void CScalePane::ResizeBy(const CDoubleRect& delta) {
    CScrollPane::ResizeBy(delta);
    if (IsFitInView()) {
        SetScaling({});
    }
}

void CScalePane::RecomputeContentRect() {
    CScrollPane::RecomputeContentRect();
    for (const ViewAxis& axis : kViewAxes) {
        if ((GetBinding() & axis.scrollable) == 0) {
            axis.Set(scaling_.content, axis.Of(GetContentRect()));
        }
    }
}

}  // namespace Welkin

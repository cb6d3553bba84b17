// A scroll pane that shows content measured in units of its own, such as an image's pixels, at a scale.
//
// One content unit takes (local resolution / base resolution) x scale view units: the effective scale. The view's
// content rectangle is thus the scaled form of the unscaled one. An axis that does not scroll is never scaled.
#pragma once

#include <optional>

#include "welkin/views/panes/CScrollPane.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {

inline constexpr CDoublePoint kScreenResolution{72.0, 72.0};

struct ContentScaling {
    CDoubleRect content{};  // In content units.
    CDoublePoint scale{1.0, 1.0};
    CDoublePoint baseResolution = kScreenResolution;   // The content's own.
    CDoublePoint localResolution = kScreenResolution;  // The one at which it is shown.

    // View units per content unit: at a scale of 1, and at the scale.
    [[nodiscard]] CDoublePoint GetResolutionRatio() const {
        return {localResolution.x / baseResolution.x, localResolution.y / baseResolution.y};
    }
    [[nodiscard]] CDoublePoint GetEffectiveScale() const { return MultiplyAxes(GetResolutionRatio(), scale); }
    bool operator==(const ContentScaling&) const = default;
};

// What is left out stays as it is, as does a component of a scale or resolution that is not positive.
struct ScalingChange {
    std::optional<CDoubleRect> content{};
    CDoublePoint scale{};
    CDoublePoint baseResolution{};
    CDoublePoint localResolution{};
    // The point, in content units, that comes to lie at `fraction` of the bounds. Without one the centre stays put.
    std::optional<CDoublePoint> anchor{};
    CDoublePoint fraction{0.5, 0.5};
};

// With kShrinkOnly, content that has room to spare is shown at a scale of 1, or at its present larger one if all of it
// is in sight.
enum class FitLimit { kNone, kShrinkOnly };

class CScalePane : public CScrollPane {
public:
    CScalePane(CView* parent, UlxGeneratorContext& context);
    // The resolution is both the base and the local one.
    CScalePane(CView* parent, UlxGeneratorContext& context, CDoublePoint contentSize, CDoublePoint scale,
               CDoublePoint resolution);

    [[nodiscard]] const ContentScaling& GetScaling() const { return scaling_; }
    [[nodiscard]] CDoubleRect GetUnscaledContentRect() const { return scaling_.content; }
    // In fit mode the scale is the one that fits, whatever the change says. Always ends with ScaleChanged.
    virtual void SetScaling(const ScalingChange& change);
    // Leaves fit mode.
    void SetScale(CDoublePoint scale);

    // --- Fitting -------------------------------------------------------------------------------------------------

    // The margin that a fit leaves free on every side.
    [[nodiscard]] double GetFitCushion() const { return fitCushion_; }
    // In fit mode the scale follows the bounds and the content. Both axes must scroll for it.
    [[nodiscard]] bool IsFitInView() const { return fitMode_ && IsXScrollable() && IsYScrollable(); }
    void FitInView();
    // Fits once, without entering fit mode.
    virtual void ApplyFitScale(FitLimit limit);
    // The largest scale at which all the content fits; none when there is no content, or no room.
    [[nodiscard]] static std::optional<double> ComputeFitScale(const CDoubleRect& bounds, const ContentScaling& scaling,
                                                               double cushion);

    // The scale at which the content's width, height, shorter side or longer side takes `length` view units. 1 when
    // the length or the content's extent is not positive.
    [[nodiscard]] double GetZoomForWidth(double length) const;
    [[nodiscard]] double GetZoomForHeight(double length) const;
    [[nodiscard]] double GetZoomForMinimumExtent(double length) const;
    [[nodiscard]] double GetZoomForMaximumExtent(double length) const;

    // --- Between content units and view ("image") coordinates ----------------------------------------------------

    [[nodiscard]] CDoubleRect ContentToImageRect(const CDoubleRect& rect) const;
    [[nodiscard]] CDoublePoint ImagePointToContent(CDoublePoint point) const;
    // The content that is needed to redraw a part of the view, with one unit to spare all round.
    [[nodiscard]] MappedArea ImageRectToContent(const CDoubleRect& rect) const;
    // Maps between the two content rectangles after truncating them.
    [[nodiscard]] CIntRect MapContentRectToView(const CIntRect& rect, RoundingFunction round) const;
    void InvalidateContentRect(const CDoubleRect& rect, bool now);

    // CView
    void ResizeBy(const CDoubleRect& delta) override;

protected:
    CScalePane(CView* parent, UlxGeneratorContext& context, const ScalingChange& initial);
    // The content size, scale and resolutions of the layout element being built.
    [[nodiscard]] static ScalingChange ReadScaling(const UlxGeneratorContext& context);

    virtual void ScaleChanged() {}

    // CView
    void RecomputeContentRect() override;

private:
    void ApplyScaling(const ContentScaling& scaling, const ScalingChange& change);

    ContentScaling scaling_;
    double fitCushion_;
    bool fitMode_ = false;
};

}  // namespace Welkin

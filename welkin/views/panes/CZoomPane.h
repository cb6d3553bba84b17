// The scale pane that the user zooms: by the rungs of a fixed ladder, in tenths of a rung with the wheel, or to a
// dragged rectangle. With the Space bar held it pans. A subclass draws the content in DrawContentMiddle.
#pragma once

#include "welkin/views/panes/CScalePane.h"

namespace Welkin {

struct ZoomLimits {
    double minimum = 0.0625;
    double maximum = 16.0;
};

// "zoom_min" and "zoom_max" of the layout element being built.
[[nodiscard]] ZoomLimits ReadZoomLimits(const UlxGeneratorContext& context);

// With kNever, a zoom that would end above 1 is not made at all.
enum class Enlarging { kAllowed, kNever };
enum class ZoomDirection { kIn, kOut };

class CZoomPane : public CScalePane {
public:
    // The point, in content units, that a zoom brings to the centre. Without one the centre stays put.
    using Anchor = std::optional<CDoublePoint>;

    CZoomPane(CView* parent, UlxGeneratorContext& context);
    CZoomPane(CView* parent, UlxGeneratorContext& context, CDoublePoint contentSize, CDoublePoint resolution,
              double zoom, ZoomLimits limits);
    ~CZoomPane() override;

    // The zoom is the scale, and follows it when SetScaling is called directly.
    [[nodiscard]] double GetZoom() const { return zoom_; }
    // The limits that were asked for, narrowed so that the content neither vanishes nor outgrows the coordinates.
    [[nodiscard]] ZoomLimits GetZoomLimits() const { return effectiveLimits_; }
    // Due after the content or its resolution has changed. Clamps the zoom.
    void UpdateZoomLimits();

    // Clamps to the limits. An unchanged zoom does nothing, not even centre the anchor.
    virtual void SetZoom(double zoom, Anchor anchor = {});
    virtual void ZoomIn(Anchor anchor = {});
    virtual void ZoomOut(Anchor anchor = {});
    // The neighbouring rung; `zoom` itself at a limit and beyond the ladder's end.
    [[nodiscard]] virtual double NextZoomIn(double zoom) const;
    [[nodiscard]] virtual double NextZoomOut(double zoom) const;

    // Makes a rectangle of the view fill the bounds, less the fit cushion.
    void ZoomToRect(const CDoubleRect& rect, Enlarging enlarging = Enlarging::kAllowed);
    void ZoomToFitAll() { ZoomToRect(GetContentRect()); }
    void ZoomToFitAny() { ZoomToRect(GetContentRect(), Enlarging::kNever); }
    // Not clamped.
    [[nodiscard]] double GetFitZoom() const;

    // Shows the content at the screen's resolution, and so at its printed size, or at its own. A change resets the
    // zoom to 1.
    void UseScreenResolution(bool on);
    // One view unit for each content unit.
    void ZoomActualPixels();

    // Whether the user prefers the wheel to zoom even without Alt.
    [[nodiscard]] static bool WheelZooms();

    // --- Reference units: those of the view while the content is reduced, and of the content while it is enlarged

    // Starts at (0, 0), and has the proportions of the view's content rectangle.
    [[nodiscard]] CDoubleRect GetReferenceRect() const { return referenceRect_; }
    [[nodiscard]] CDoubleRect ViewRectToReference(const CDoubleRect& rect) const;
    [[nodiscard]] CDoubleRect ReferenceRectToView(const CDoubleRect& rect) const;
    [[nodiscard]] MappedArea ViewRectToReferenceArea(const CDoubleRect& rect) const;
    [[nodiscard]] CIntRect MapReferenceRectToView(const CIntRect& rect, RoundingFunction round) const;

    // CScalePane. A fit ignores the zoom limits.
    void ApplyFitScale(FitLimit limit) override;

    // CPane
    void Dispose() override;

    // CView
    void DrawContentMiddle(const CDrawArea& area) override;
    void DrawContentTop(const CDrawArea& area) override;
    void MouseEnter(const CPointerEvent& event) override;
    void MouseLeave() override;
    void AdjustCursor(const CPointerEvent& event) override;
    void LeftMouseDown(const CMouseEvent& event) override;
    bool HandleWheel(const CPointerEvent& event, WheelAxis axis, double amount) override;

protected:
    virtual void ZoomChanged() {}
    // Whether the area around the content is painted.
    [[nodiscard]] virtual bool PaintsSurround() const { return true; }

    virtual void TrackZoom(const CMouseEvent& event, ZoomDirection direction);
    virtual void TrackPan(const CMouseEvent& event);
    // A left press that neither zooms nor pans.
    virtual void PlainClick(const CMouseEvent&) {}

    void UpdateReferenceRect();

    // CScalePane. An override calls this first.
    void ScaleChanged() override;

private:
    [[nodiscard]] static ScalingChange ReadZoomedScaling(const UlxGeneratorContext& context);
    void StartZooming();
    [[nodiscard]] double GetZoomOfScale() const;
    [[nodiscard]] CDoublePoint GetFitZoomPerAxis() const;
    void ZoomByTenth(ZoomDirection direction);
    [[nodiscard]] bool PansWith(CModifierKeys modifiers) const;
    void SetPointerInside(bool inside);

    CDoubleRect referenceRect_;
    double zoom_ = 1.0;
    ZoomLimits limits_;
    ZoomLimits effectiveLimits_;
    bool usesScreenResolution_ = false;
    bool pointerInside_ = false;  // Holds one suspension of the buttons' Space key.
};

}  // namespace Welkin

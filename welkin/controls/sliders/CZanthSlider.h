// The framework's slider: three styles, an optional tick mark and an optional colour fill of the track.
#pragma once

#include "welkin/controls/sliders/CCustomSlider.h"
#include "welkin/controls/sliders/SliderFill.h"
#include "welkin/graphics/theme/CPixmapPair.h"

namespace Welkin {

class CMemoryPixmap;

struct SliderLook {
    ESliderStyle style = kSlider_Standard;
    SliderShape shape{};
    ESliderTicks ticks = kTicks_None;
    CNumber tickLocation = 0.0;  // A value of the range.
};

class CZanthSlider : public CCustomSlider {
public:
    CZanthSlider(CView* parent, UlxGeneratorContext& context);
    CZanthSlider(CView* parent, const ViewSetup& setup, const SliderLook& look, const SliderRange& range);
    ~CZanthSlider() override;

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // Each redraws: at once with `now`. Setting the fill that the slider has does nothing.
    void SetFill(const SliderFill& fill, bool now);
    void SetCustomFill(SliderFillCallback callback, void* data, bool now);
    void ClearFill(bool now) { SetFill({}, now); }
    // For when the callback's colours have changed.
    void InvalidateFill(bool now);
    void SetTicks(ESliderTicks ticks, CNumber location, bool now);

    [[nodiscard]] bool HasFill() const { return fill_.kind != kSliderFill_None; }
    [[nodiscard]] virtual SliderColor ComputeFillColor(double t) const;

    [[nodiscard]] virtual CRegion GetTickRect(std::int32_t position) const;
    // Both may be empty. Only the block style has a block: the window in its thumb that shows the fill's colour.
    [[nodiscard]] virtual CDoubleRect GetFillRect() const;
    [[nodiscard]] virtual CDoubleRect GetBlockRect(std::int32_t position) const;

    // CCustomSlider
    [[nodiscard]] TrackRange GetTrackRange() const override;
    [[nodiscard]] CRegion GetTrackRect() const override;
    [[nodiscard]] CRegion GetThumbRect(std::int32_t position) const override;
    [[nodiscard]] bool HitTrack(CDoublePoint point) const override;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    [[nodiscard]] CDoublePoint GetPreferredSize() const override;
    // Paints the themed thumb: DrawThumb serves subclasses that go back to CCustomSlider's drawing.
    void DrawContent(const CDrawArea& area) override;

protected:
    // The content rectangle's extent along the track, less `inset` at each end.
    [[nodiscard]] Span GetLengthSpan(double inset) const;
    // `depth` counts inward from the edge from which the parts are measured (see PointsRightOrDown).
    [[nodiscard]] CDoubleRect MakeBand(Span along, Span depth) const;
    // The thumb of a style, for this slider's size, orientation and state.
    [[nodiscard]] CPixmapPair GetThumbImage(ESliderStyle style) const;
    // The three groove images of a style, with caps of the given length, and over them the fill if there is one.
    void DrawGroove(CSystemPort& port, ESliderStyle style, const CDoubleRect& track, double capLength);

    virtual void DrawFill(CSystemPort& port, const CIntRect& rect);
    virtual void DrawTick(const CDrawArea& area, const CRegion& tick, std::int32_t thumbPosition);

    // CCustomSlider
    void DrawThumb(const CDrawArea& area, const CRegion& thumb, std::int32_t position) override;
    void DrawTrack(const CDrawArea& area, const CRegion& track) override;

private:
    struct Metrics;

    void FinishConstruction();
    [[nodiscard]] const Metrics& GetMetrics() const;
    [[nodiscard]] CDoublePoint GetSizeForPositions(double fewest, double most) const;
    [[nodiscard]] std::unique_ptr<CMemoryPixmap> MakeFillImage(CIntPoint size) const;
    void DrawThemedGroove(const CDrawArea& area, const CDoubleRect& track) const;
    void DrawThemedThumb(const CDrawArea& area, const CDoubleRect& thumb) const;

    ESliderStyle style_;
    ESliderTicks ticks_;
    CNumber tickLocation_;
    SliderFill fill_;
    std::unique_ptr<CMemoryPixmap> fillImage_;  // One pixel thick; null when it has to be computed.
};

}  // namespace Welkin

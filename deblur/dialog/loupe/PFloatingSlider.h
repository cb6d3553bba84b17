// The small slider on the 2-up view's translucent panels: a thin groove with a triangular thumb, and no background of
// its own.
#pragma once

#include <memory>

#include "deblur/filter/Framework.h"
#include "welkin/controls/sliders/CZanthSlider.h"

namespace Welkin {
class CImage;
}

namespace Project {

class PFloatingSlider final : public CZanthSlider {
public:
    PFloatingSlider(CView* parent, const ViewSetup& setup, const SliderRange& range,
                    EControlOrient orient = kControlOrient_Default);
    ~PFloatingSlider() override;

    // Draws it at its place in a port that takes the parent's coordinates. The slider remembers what it covers there,
    // and redraws itself over that until the next call.
    void DrawInto(CSystemPort& port);

    // CZanthSlider
    [[nodiscard]] CDoubleRect GetFillRect() const override;
    [[nodiscard]] CDoubleRect GetBlockRect(std::int32_t /*position*/) const override { return {}; }

    // CCustomSlider
    void TrackTo(const TrackingState& state, bool now) override;
    [[nodiscard]] TrackRange GetTrackRange() const override;
    [[nodiscard]] CRegion GetTrackRect() const override;
    [[nodiscard]] CRegion GetThumbRect(std::int32_t position) const override;

    // CView
    [[nodiscard]] ViewBackground GetBackgroundPaint() const override { return {CPaintState(kBlackColor)}; }
    void DrawContent(const CDrawArea& area) override;

private:
    // CCustomSlider
    void DrawThumb(const CDrawArea& area, const CRegion& thumb, std::int32_t position) override;
    void DrawTrack(const CDrawArea& area, const CRegion& track) override;

    void DrawTrackAndThumb(const CDrawArea& area);

    std::unique_ptr<CImage> backdrop_;
};

}  // namespace Project

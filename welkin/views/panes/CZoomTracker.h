// Lets the user drag out the rectangle to zoom to, and shows it meanwhile as a marquee of marching dashes.
#pragma once

#include "welkin/runtime/base/Geometry.h"
#include "welkin/views/core/CTracker.h"

namespace Welkin {

class CZoomTracker : public CTracker {
public:
    static constexpr std::uint32_t kUsualOptions =
        kTrack_ScrollX | kTrack_ScrollY | kTrack_Idle | kTrack_ClampToContent;

    explicit CZoomTracker(CView* view, std::uint32_t options = kUsualOptions);

    // In the view's coordinates, including the units under both corners. Empty if the pointer never moved.
    [[nodiscard]] CDoubleRect GetZoomRect() const { return zoomRect_; }

    // CTracker
    void Draw(const CDrawArea& area) override;

protected:
    // CTracker
    bool TrackStarted() override;
    bool TrackMoved(bool moved, bool modifiersChanged) override;
    bool TrackIdle(double now) override;
    void TrackEnded(bool cancelled) override;
    void OffsetTrackedPoints(CDoublePoint delta) override;

private:
    void MoveMarquee(const CDoubleRect& rect);
    void DrawMarquee(const CDrawArea& area) const;

    CDoubleRect zoomRect_;
    CDoubleRect drawnRect_;
    double lastStepTime_;
    int phase_ = 0;  // By how many rows the stripes have moved.
};

}  // namespace Welkin

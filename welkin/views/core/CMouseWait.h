// Tells a click from the start of a drag or from a held press.
#pragma once

#include <optional>

#include "welkin/views/core/CTracker.h"

namespace Welkin {

// Each wait takes a press in the view's coordinates and answers true as soon as a limit is reached: the distance (view
// units, on either axis) or the time (seconds). It answers false when the button is released first, or on a cancel.
class CMouseWait : public CTracker {
public:
    explicit CMouseWait(CView* view);

    bool Wait(const CMouseEvent& press, CDoublePoint distance, double seconds) { return Run(press, distance, seconds); }
    bool WaitTime(const CMouseEvent& press, double seconds) { return Run(press, {}, seconds); }
    bool WaitDistance(const CMouseEvent& press, CDoublePoint distance) { return Run(press, distance, {}); }
    bool WaitRelease(const CMouseEvent& press) { return Run(press, {}, {}); }

protected:
    // CTracker
    bool TrackStarted() override;
    bool TrackMoved(bool moved, bool modifiersChanged) override;
    bool TrackIdle(double now) override;
    void TrackEnded(bool cancelled) override;

private:
    bool Run(const CMouseEvent& press, std::optional<CDoublePoint> distance, std::optional<double> seconds);
    bool CheckDistance();

    CView* pressedView_;
    std::optional<CDoublePoint> distance_;
    std::optional<double> seconds_;
    bool exceeded_ = false;
};

}  // namespace Welkin

// Hand scrolling: the view's content follows the pointer.
#pragma once

#include "welkin/views/core/CTracker.h"

namespace Welkin {

class CPanner : public CTracker {
public:
    // kTrack_ScrollX or kTrack_ScrollY alone confines the panning to that axis. With both, Shift confines it: with Alt
    // to x, with Command to y, otherwise to the axis of the larger move. With neither it is always free.
    CPanner(CView* view, std::uint32_t options);

    // CTracker. TrackMoved is never called.
    void Track(const CMouseEvent& press) override;
    bool TrackMove(const CPointerEvent& event) override;

protected:
    // Runs after each scroll; false ends the tracking.
    virtual bool PanStep() { return true; }

private:
    [[nodiscard]] CDoublePoint ConfineToAxis(CDoublePoint move) const;

    bool pansX_;
    bool pansY_;
    CDoublePoint startPortOrigin_;
    CDoublePoint startPosition_;
    CDoublePoint lastPosition_;
};

}  // namespace Welkin

/*
 * Runs a tracker until the press ends, then tests how it ended and where the pointer was last.
 */
#include "deblur/dialog/main/ButtonPress.h"

#include "deblur/dialog/preview/OverlayGeometry.h"
#include "welkin/views/core/CTracker.h"

namespace Project {
namespace {

class ReleaseTracker final : public CTracker {
public:
    using CTracker::CTracker;

    [[nodiscard]] bool WasReleased() const { return released_; }

private:
    void TrackEnded(bool cancelled) override { released_ = !cancelled; }

    // Starts as false, so a track that never reports its end is no click.
    bool released_ = false;
};

}  // namespace

bool TrackButtonPress(CView& view, const CMouseEvent& press, const CDoubleRect& button) {
    ReleaseTracker tracker(&view);
    tracker.Track(press);
    return tracker.WasReleased() && Touches(button, tracker.GetCurrent().position);
}

}  // namespace Project

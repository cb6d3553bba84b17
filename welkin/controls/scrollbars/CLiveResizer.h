// Resizes a window as the pointer moves, within the window's limits and its monitor's work area. Shift keeps the
// change to one axis: the width with Alt, the height with Control, else whichever changes more.
#pragma once

#include "welkin/views/core/CTracker.h"

namespace Welkin {

class CWindow;

// The press must be given in screen pixels divided by the window's scale.
class CLiveResizer : public CTracker {
public:
    explicit CLiveResizer(CWindow& window);

protected:
    // CTracker
    bool TrackStarted() override;
    bool TrackMoved(bool moved, bool modifiersChanged) override;
    void TrackEnded(bool cancelled) override;

private:
    [[nodiscard]] CDoublePoint KeepInWorkArea(CDoublePoint point) const;

    CWindow& window_;
    CDoublePoint size_;
    CDoublePoint startSize_;
    CDoublePoint minimumSize_;
    CDoublePoint maximumSize_;
    CDoubleRect monitorBounds_;  // In pixels, as is the work area.
    CDoubleRect workArea_;
};

}  // namespace Welkin

// Drags a size bar and refits its neighbours. The window is in its resizing state meanwhile.
//
// The bar moves under the pointer, so this tracker follows the screen: give it the press in screen pixels divided by
// the window's scale.
#pragma once

#include "welkin/controls/sizebars/CSizeBar.h"
#include "welkin/views/core/CTracker.h"

namespace Welkin {

class CSizeBarTracker : public CTracker {
public:
    CSizeBarTracker(CSizeBar& bar, const SizeBarNeighbours& neighbours);

protected:
    // Applies the neighbours' minimum sizes to an offset from the bar's place at the press.
    [[nodiscard]] virtual double ConstrainOffset(double offset) const;
    virtual void SetLeftFrame(const CDoubleRect& frame) { bar_.SetNeighbourFrame(neighbours_.left, frame); }
    virtual void SetRightFrame(const CDoubleRect& frame) { bar_.SetNeighbourFrame(neighbours_.right, frame); }

    // CTracker
    bool TrackStarted() override;
    bool TrackMoved(bool moved, bool modifiersChanged) override;
    void TrackEnded(bool cancelled) override;

private:
    [[nodiscard]] double ClampToRoom(double offset) const { return std::clamp(offset, room_.low, room_.high); }
    void ApplyOffset(double offset);
    void SettleBelowMinimum();

    CSizeBar& bar_;
    SizeBarNeighbours neighbours_;
    SliderAxis axis_;
    double leftMinimum_;  // Both are 0 for a neighbour that is missing.
    double rightMinimum_;

    // As they were at the press.
    Span room_;
    CDoubleRect barFrame_;
    CDoubleRect leftFrame_;
    CDoubleRect rightFrame_;

    double offset_ = 0.0;
};

}  // namespace Welkin

// Follows a press on a custom scroll bar: drags the thumb, or steps ever faster while an arrow or a page is held.
#pragma once

#include "welkin/controls/scrollbars/CCustomScrollbar.h"
#include "welkin/controls/sliders/NumberReports.h"
#include "welkin/views/core/CTracker.h"

namespace Welkin {

class CScrollbarTracker : public CTracker {
public:
    explicit CScrollbarTracker(CCustomScrollbar& bar);

protected:
    // CTracker
    bool TrackStarted() override;
    bool TrackMoved(bool moved, bool modifiersChanged) override;
    bool TrackIdle(double now) override;
    void TrackEnded(bool cancelled) override;

private:
    [[nodiscard]] CNumber GetStep() const;
    void Step(CDoublePoint pointer);
    void PressIfUnder(CDoublePoint pointer);
    void DragThumb(bool modifiersChanged);

    CCustomScrollbar& bar_;
    NumberGesture gesture_;
    ScrollbarPart startPart_ = ScrollbarPart::kNone;
    bool repeats_ = false;  // The pointer is over the arrow or page that was pressed.
    double startOffset_ = 0.0;
    double lastStepTime_ = 0.0;
    double repeatInterval_ = 0.0;
};

}  // namespace Welkin

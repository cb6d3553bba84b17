// A movable square on the preview that shows the active kernel at the image's scale. Dragging it changes only where it
// is shown. The preview pane owns it.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/process/CTimer.h"
#include "welkin/views/core/CMouseEvent.h"

namespace Project {

class PPreviewPane;

class PKernelIndicator {
public:
    // Hidden, at the image's top-right corner.
    explicit PKernelIndicator(PPreviewPane& pane);

    void SetShown(bool on);
    // Never while the regions are hidden.
    [[nodiscard]] bool IsShown() const;
    // The square's centre and side, in image pixels. Neither redraws.
    void SetPosition(CFloatPoint position) { placement_.position = position; }
    void SetSize(int size) { placement_.size = size; }

    void Draw() const;
    // Empty without an active kernel.
    [[nodiscard]] CDoubleRect GetViewRect() const;

    // Each answers whether the pointer is the indicator's. A press that is runs the whole drag.
    bool HandleMouseDown(const CMouseEvent& event);
    [[nodiscard]] bool HitTest(CDoublePoint point) const;
    bool AdjustCursor(CDoublePoint point) const;

private:
    friend class PMoveKernelIndicatorTracker;

    struct Placement {
        CFloatPoint position;
        int size = 0;
    };

    // With the brackets, and shifted into the visible image.
    [[nodiscard]] CDoubleRect GetDrawnBox() const;
    void MoveTo(CFloatPoint position);
    void Restore(const Placement& placement);

    PPreviewPane& pane_;
    Placement placement_;
    bool shown_ = false;
    bool dragging_ = false;
    CTimer sizeTimer_;  // Hands the size back to the dialog once a cancelled drag has unwound.
};

}  // namespace Project

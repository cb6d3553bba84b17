// The drags that move the loupe. While one runs, its view shows the source instead of starting a deblur at every step.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/views/core/CTracker.h"

namespace Project {

class PPreviewWindow;
struct LoupePixels;

class LoupeTracker : public CTracker {
public:
    // The loupe drag that is running, or null.
    [[nodiscard]] static const LoupeTracker* GetRunning();
    // The closed hand during a drag, else the open hand where one can begin, else the arrow.
    static void SetCursor(bool overDraggable);

    // The source as it is until the first move, and the reduced one from then on.
    [[nodiscard]] LoupePixels GetPixels(const CIntRect& rect) const;

protected:
    using CTracker::CTracker;

    // `offset` is the way from the press to the pointer, in view units.
    virtual void DragBy(CDoublePoint offset) = 0;

    // CTracker
    bool TrackStarted() override;
    bool TrackMoved(bool moved, bool modifiersChanged) override;
    void TrackEnded(bool cancelled) override;

private:
    bool moved_ = false;
};

// Drags the image under a view that stands still.
class LoupePanTracker : public LoupeTracker {
protected:
    LoupePanTracker(CView& view, float zoom);

private:
    void DragBy(CDoublePoint offset) override;

    const double unitsPerPixel_;
    const CDoublePoint startCentre_;
};

class PHandTracker final : public LoupePanTracker {
public:
    explicit PHandTracker(CView& dockedPane);

private:
    void TrackEnded(bool cancelled) override;
};

class PMultiPreviewTracker final : public LoupePanTracker {
public:
    explicit PMultiPreviewTracker(CView& twoUpView) : LoupePanTracker(twoUpView, 1) {}
};

// Drags the floating loupe itself. It follows the pointer on the screen, because the window's coordinates move along.
class PPreviewWindowTracker final : public LoupeTracker {
public:
    explicit PPreviewWindowTracker(PPreviewWindow& window);

    // The press is in the window's coordinates.
    void Track(const CMouseEvent& press) override;

private:
    void DragBy(CDoublePoint offset) override;
    void TrackEnded(bool cancelled) override;

    PPreviewWindow& window_;
    const CDoublePoint startCentre_;  // In screen pixels.
};

}  // namespace Project

// The Blur Direction tool's three drags. Each changes the tool's working kernel, never one of the collection.
#pragma once

#include "deblur/dialog/preview/PreviewTracker.h"
#include "deblur/filter/model/PManualKernel.h"

namespace Project {

// One of a stroke's two ends.
using StrokeEnd = CFloatPoint KernelStroke::*;

class ManualKernelTracker : public PreviewTracker {
public:
    ManualKernelTracker(PPreviewPane& pane, PManualKernel& working) : PreviewTracker(pane), working_(working) {}

protected:
    // Takes one end to the pointer, as far as the limits allow. False while that is too near the other end.
    bool DragEnd(KernelStroke stroke, StrokeEnd end);

    PManualKernel& working_;
};

class PAddManualKernelTracker final : public ManualKernelTracker {
public:
    using ManualKernelTracker::ManualKernelTracker;

private:
    bool Drag() override;
};

class PMoveManualKernelTracker final : public ManualKernelTracker {
public:
    using ManualKernelTracker::ManualKernelTracker;

private:
    bool Drag() override;

    const CFloatRect startRegion_ = working_.GetRegion();
};

class PResizeManualKernelTracker final : public ManualKernelTracker {
public:
    PResizeManualKernelTracker(PPreviewPane& pane, PManualKernel& working, StrokeEnd end)
        : ManualKernelTracker(pane, working), end_(end) {}

private:
    bool Drag() override { return DragEnd(working_.GetStroke(), end_); }

    const StrokeEnd end_;
};

}  // namespace Project

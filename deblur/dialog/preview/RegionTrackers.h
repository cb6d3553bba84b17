// The Blur Estimation tool's three drags. Each changes a kernel's region as it goes, and reads it out in an info window
// beside the pointer; the tool records the result, or puts the region back.
#pragma once

#include "deblur/dialog/preview/PInfoWindow.h"
#include "deblur/dialog/preview/PreviewTracker.h"
#include "deblur/dialog/preview/RegionGeometry.h"

namespace Project {

class PKernel;

class RegionTracker : public PreviewTracker {
protected:
    RegionTracker(PPreviewPane& pane, PKernel& kernel, InfoMode mode);

    void ShowRegion(const CIntRect& region, bool largeEnough = true);
    [[nodiscard]] int GetKernelSize() const;

    const CIntRect startRegion_;

private:
    // CTracker
    bool TrackStarted() final;
    void TrackFinished() final { info_.Close(); }

    PKernel& kernel_;
    PInfoWindow info_;
};

class PAddKernelRegionTracker final : public RegionTracker {
public:
    // The kernel is a new one, without a region.
    PAddKernelRegionTracker(PPreviewPane& pane, PKernel& kernel) : RegionTracker(pane, kernel, InfoMode::kSize) {}

    // Whether the pointer has moved at all, even if not so as to start a region.
    [[nodiscard]] bool HasMoved() const { return moved_; }
    // After the drag: the region, grown to the least that an estimation needs.
    [[nodiscard]] CIntRect GetFinishedRegion() const;

private:
    bool Drag() override;

    bool moved_ = false;
    bool started_ = false;
};

class PMoveKernelRegionTracker final : public RegionTracker {
public:
    PMoveKernelRegionTracker(PPreviewPane& pane, PKernel& kernel) : RegionTracker(pane, kernel, InfoMode::kCenter) {}

private:
    bool Drag() override;
};

class PMoveRegionHandlerTracker final : public RegionTracker {
public:
    PMoveRegionHandlerTracker(PPreviewPane& pane, PKernel& kernel, RegionHandle handle)
        : RegionTracker(pane, kernel, InfoMode::kSize), handle_(handle) {}

private:
    bool Drag() override;

    const RegionHandle handle_;
};

}  // namespace Project

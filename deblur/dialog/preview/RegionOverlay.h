// Draws one kernel's region on the preview, with its frame, knob, buttons and badges.
#pragma once

#include "deblur/dialog/preview/OverlayDrawing.h"
#include "deblur/dialog/preview/RegionControls.h"

namespace Project {

struct RegionLook {
    bool active = false;   // Selected in the list, or being dragged out.
    bool applied = false;  // Takes part in the result.
    bool hot = false;      // Under the pointer, here or in the list.
    bool overButton = false;
};

// Into the pane's port, while that draws.
class RegionOverlay {
public:
    RegionOverlay(const PPreviewPane& pane, const PKernel& kernel, RegionLook look);

    // The frame, the handles and the knob.
    void DrawRegionFrame() const;
    void DrawEstimationProgress() const;
    void DrawPoorKernelIcon() const;

private:
    void DrawOutline(bool largeEnough) const;
    void DrawRegionKnob() const;
    void DrawStartButton() const;
    void DrawCancelButton() const;
    void DrawIcon(std::uint16_t id, const CDoubleRect& box) const;
    [[nodiscard]] Rgba GetButtonColor() const;

    const PPreviewPane& pane_;
    const PKernel& kernel_;
    const RegionLook look_;
    const RegionControls controls_;
    const CDoublePoint center_;
    const HDC dc_;
};

}  // namespace Project

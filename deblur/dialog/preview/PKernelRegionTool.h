// The Blur Estimation tool. It draws every kernel's region on the preview, with the knobs and buttons that work
// whichever tool is current, and lets the user drag out, move and resize the regions that kernels are estimated from.
#pragma once

#include <memory>

#include "deblur/dialog/preview/PTool.h"

namespace Project {

class PEstimatedKernel;
class PKernel;

class PKernelRegionTool final : public PTool {
public:
    explicit PKernelRegionTool(CToolGroup* group);
    ~PKernelRegionTool() override;

    // Points are in the preview's view coordinates.

    // Also true anywhere while one of its drags runs.
    [[nodiscard]] bool IsOverRegionControl(const PPreviewPane& pane, CDoublePoint point) const;
    [[nodiscard]] static bool IsOverKnob(const PPreviewPane& pane, CDoublePoint point);
    // On a knob, selects its kernel and shows that kernel's menu.
    bool ContextClickRegion(PPreviewPane& pane, const CMouseEvent& event);
    // Brings the active region into sight; without one, the applied ones. True when the view changed.
    bool RevealRegions();

    // PTool
    void Activate() override;
    void DrawOverlay(PPreviewPane& pane) override;
    bool CancelTracking() override;
    [[nodiscard]] std::optional<PreviewTip> GetTipAt(CDoublePoint point) const override;

    // CTool
    void PointerMoved(CView& view, CDoublePoint point) override;
    void AdjustCursor(CView& view, const CPointerEvent& event) override;
    void Click(CView& view, const CMouseEvent& event) override;
    bool MultiClick(CView& view, const CMouseEvent& event, std::uint32_t count) override;
    bool ToolButtonClicked(std::uint32_t count) override;

private:
    enum class State { kIdle, kAdding, kChanging };

    // Whether a point is on the image, with no loupe window in the way.
    [[nodiscard]] static bool IsWithinReach(const PPreviewPane& pane, CDoublePoint point);
    void DrawKernelRegion(const PPreviewPane& pane, const PKernel& kernel) const;

    // The presses and drags, in PKernelRegionToolEditing.cpp. The first two answer whether they took the press.
    bool ClickActiveRegion(PPreviewPane& pane, const CMouseEvent& press);
    bool ClickOtherRegion(PPreviewPane& pane, const CMouseEvent& press);
    void ClickOtherKnob(PPreviewPane& pane, const CMouseEvent& press, int index);
    void TrackAddRegion(PPreviewPane& pane, const CMouseEvent& press);
    // Moves or resizes a region, and records the change. False for a plain click.
    template <class Tracker, class... Arguments>
    bool TrackRegionChange(PPreviewPane& pane, const CMouseEvent& press, PKernel& kernel, Arguments... arguments);
    bool TrackMoveRegion(PPreviewPane& pane, const CMouseEvent& press, PKernel& kernel);
    void CommitRegionChange(PKernel& kernel) const;

    State state_ = State::kIdle;
    CFloatRect savedRegion_;                     // The active region before the drag.
    std::unique_ptr<PEstimatedKernel> pending_;  // The kernel being dragged out.
    CDoublePoint hoveredPixel_;
    bool overButton_ = false;  // The pointer is on the active region's start or cancel button.
};

}  // namespace Project

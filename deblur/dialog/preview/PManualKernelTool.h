// The Blur Direction tool: the user draws the camera's motion as a straight stroke on the preview, and then moves it,
// drags its ends or nudges it. While it is the current tool the preview shows the image as it came.
#pragma once

#include "deblur/dialog/preview/PTool.h"
#include "deblur/filter/model/PManualKernel.h"

namespace Project {

class PManualKernelTool final : public PTool {
public:
    explicit PManualKernelTool(CToolGroup* group);

    // All of these act on the active kernel, and only if that is a manual one.

    // Whether a view point of the preview lies in its region.
    [[nodiscard]] bool HitTest(CDoublePoint point) const;
    // Nudges; those that follow each other are one undo step. A positive angle turns clockwise on the screen, and
    // each end moves outward by `delta` pixels.
    void Rotate(float radians);
    void ChangeLength(float delta);
    // Both keep the midpoint, and leave the undo step to the caller. The length is not limited.
    void SetDirection(float degrees);
    void SetLength(float length);
    [[nodiscard]] static float GetMaxLengthForAngle(float radians);

    // PTool
    void Activate() override;
    void Deactivate() override;
    void DrawOverlay(PPreviewPane& pane) override;
    bool CancelTracking() override;

    // CTool
    [[nodiscard]] CTool* GetSubstituteTool(CPointerEvent& event) override { return SubstituteZoomTool(event); }
    void AdjustCursor(CView& view, const CPointerEvent& event) override;
    void Click(CView& view, const CMouseEvent& event) override;
    bool ToolButtonClicked(std::uint32_t count) override;

private:
    enum class State { kIdle, kAdding, kEditing };

    void TrackAdd(PPreviewPane& pane, const CMouseEvent& press);
    template <class Tracker, class... Arguments>
    void TrackEdit(PPreviewPane& pane, const CMouseEvent& press, PManualKernel& kernel, Arguments... arguments);
    void Nudge(PManualKernel& kernel, const KernelStroke& stroke);
    void RecordNudge(PManualKernel& kernel);

    State state_ = State::kIdle;
    PManualKernel working_;   // The stroke being dragged.
    uint64_t nudgeStep_ = 0;  // The undo position after the last nudge,
    int nudgedIndex_ = -1;    // and the kernel that it changed.
};

}  // namespace Project

// The two tools that change only what the preview shows.
#pragma once

#include "deblur/dialog/preview/PTool.h"

namespace Project {

class PHandTool final : public PTool {
public:
    explicit PHandTool(CToolGroup* group);

    // CTool. A double click on its button fits the image.
    [[nodiscard]] CTool* GetSubstituteTool(CPointerEvent& event) override { return SubstituteZoomTool(event); }
    void AdjustCursor(CView& view, const CPointerEvent& event) override;
    void Click(CView& view, const CMouseEvent& event) override;
    bool ToolButtonClicked(std::uint32_t count) override;
};

class PZoomTool final : public PTool {
public:
    explicit PZoomTool(CToolGroup* group);

    // CTool. A double click on its button goes to 100%.
    [[nodiscard]] CTool* GetSubstituteTool(CPointerEvent& event) override;
    void AdjustCursor(CView& view, const CPointerEvent& event) override;
    void Click(CView& view, const CMouseEvent& event) override;
    bool MultiClick(CView& view, const CMouseEvent& event, std::uint32_t count) override;
    bool ToolButtonClicked(std::uint32_t count) override;
};

}  // namespace Project

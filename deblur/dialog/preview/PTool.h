// The base of the four tools that work on the preview. User-interface thread only.
#pragma once

#include <optional>

#include "deblur/dialog/preview/PreviewTip.h"
#include "welkin/runtime/process/CTimer.h"
#include "welkin/views/interaction/CTool.h"

namespace Project {

class PPreviewPane;

class PTool : public CTool {
public:
    PTool(CToolGroup* group, const char* iconName, CObjID id);

    // The tool has become the current one, or has ceased to be. The base puts the loupe windows away.
    virtual void Activate();
    virtual void Deactivate() {}
    // Into the pane's port, while the regions are shown.
    virtual void DrawOverlay(PPreviewPane& /*pane*/) {}
    // Abandons a drag in progress.
    virtual bool CancelTracking() { return false; }
    [[nodiscard]] virtual std::optional<PreviewTip> GetTipAt(CDoublePoint /*point*/) const { return {}; }

    // To a view point of the preview: a floating loupe at once, the docked one when no other click has followed for
    // 0.3 seconds.
    void MoveLoupeTo(CDoublePoint point);
    void CancelLoupeMove() { loupeTimer_.Stop(); }

protected:
    // A GetSubstituteTool that answers the Zoom tool while Alt or Command is held.
    [[nodiscard]] CTool* SubstituteZoomTool(CPointerEvent& event) const;

private:
    void OnLoupeTimer();

    CTimer loupeTimer_;
    CDoublePoint loupePoint_;
};

}  // namespace Project

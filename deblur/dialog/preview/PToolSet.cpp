/*
 * Creates the four tools and carries a change of the current one through to the views. The old
 * tool is deactivated before the new one is activated; then the pane is given the tool that is
 * current by that time, and the loupe is redrawn.
 */
#include "deblur/dialog/preview/PToolSet.h"

#include "deblur/dialog/loupe/PDetailedPreviewPane.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/preview/NavigationTools.h"
#include "deblur/dialog/preview/PKernelRegionTool.h"
#include "deblur/dialog/preview/PManualKernelTool.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PreviewContext.h"

namespace Project {

// Members are built in the order of their declaration, not of this list, so reordering them in the
// class changes the group's order.
PTools::PTools(CToolSet* set)
    : CToolGroup(set, kMainToolGroup),
      region_(std::make_unique<PKernelRegionTool>(this)),
      manual_(std::make_unique<PManualKernelTool>(this)),
      hand_(std::make_unique<PHandTool>(this)),
      zoom_(std::make_unique<PZoomTool>(this)) {}

// Defined here because the unique pointers need the complete tool types to delete them.
PTools::~PTools() = default;

PToolSet::PToolSet() : CToolSet(kMainToolSet), tools_(this), kernelToolId_(kKernelRegionTool) {}

// The remembered choice survives while the Advanced pane is closed and counts again once it opens.
CObjID PToolSet::GetKernelToolId() const {
    return Parameters().advancedOpen ? kernelToolId_ : kKernelRegionTool;
}

void PToolSet::CurrentToolChanged(CToolGroup*, CTool* tool, CToolGroup*, CTool* oldTool) {
    if (oldTool != nullptr) {
        static_cast<PTool*>(oldTool)->Deactivate();
    }
    static_cast<PTool*>(tool)->Activate();
    // Activating refreshes the dialog, which may have chosen yet another tool.
    if (PPreviewPane* pane = GetPreviewPane()) {
        pane->SetPaneTool(&GetCurrentPTool());
    }
    if (PDetailedPreviewPane* loupe = GetDetailedPreviewPane()) {
        loupe->Invalidate();
    }
}

}  // namespace Project

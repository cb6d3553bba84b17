/*
 * Ties the frame to the process: it takes over the menu bar, and its close box sets the close
 * request on the process instead of the window.
 */
#include "welkin/views/windows/CMDIFrame.h"

#include "welkin/layout/attributes/TypedAttributes.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/windows/CMDIPane.h"

namespace Welkin {

CMDIFrame::CMDIFrame(CExecutable* owner, UlxGeneratorContext& context)
    : CWindow(owner, kWin_MDIFrame, context), paneId_(GetIdAttribute(context, "mdi_id", kMDIFrameMDIPane)) {
    // The cast gives null when the process's menu bar is no WindowMenuBar.
    SetMenuBar(dynamic_cast<WindowMenuBar*>(GetProcess()->GetMenuBar()));
}

CMDIPane* CMDIFrame::GetMDIPane() const {
    // Searched for at each call, so no pointer is kept that could outlive the pane.
    return paneId_ ? dynamic_cast<CMDIPane*>(FindChildViewByID(paneId_)) : nullptr;
}

bool CMDIFrame::HandleCommand(const CCommandMessage& message) {
    if (message.GetID() != kWindowCloseBox) {
        return CWindow::HandleCommand(message);
    }
    GetProcess()->SetCloseRequested(true);
    return true;
}

CMDIFrame* GetMDIFrame(const CExecutable* owner) {
    return owner != nullptr ? dynamic_cast<CMDIFrame*>(CWindow::FromHWND(owner->GetNativeWindow())) : nullptr;
}

}  // namespace Welkin

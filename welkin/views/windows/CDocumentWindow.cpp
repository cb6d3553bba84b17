/*
 * Settles at construction whether the window is an MDI child or top-level, and turns the close box
 * and the Close command into one close request.
 */
#include "welkin/views/windows/CDocumentWindow.h"

#include "welkin/runtime/process/CDocument.h"
#include "welkin/runtime/process/CMenuMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/windows/CMDIFrame.h"

namespace Welkin {

namespace {

// Runs while the base is being initialised, so it may use only the owner and no member of the
// window. A null owner gives kWin_Document.
WindowType ChooseType(const CExecutable* owner) {
    return GetMDIFrame(owner) != nullptr ? kWin_MDIDocument : kWin_Document;
}

}  // namespace

CDocumentWindow::CDocumentWindow(CExecutable* owner, std::uint32_t features, const CWindowPlacement& placement,
                                 CObjID id)
    : CWindow(owner, ChooseType(owner), features, placement, id) {}

CDocumentWindow::CDocumentWindow(CExecutable* owner, UlxGeneratorContext& context)
    : CWindow(owner, ChooseType(owner), context) {}

bool CDocumentWindow::HandleCommand(const CCommandMessage& message) {
    if (message.GetID() != kWindowCloseBox && message.GetID() != kCommandClose) {
        return CWindow::HandleCommand(message);
    }
    // Null when the parent is no CDocument, and then the request is set on this window instead.
    CExecutable* document = dynamic_cast<CDocument*>(GetParentExecutable());
    (document != nullptr ? document : this)->SetCloseRequested(true);
    return true;
}

bool CDocumentWindow::HandleMenu(const CMenuMessage& message) {
    const bool isClose = message.GetID() == kCommandClose;
    if (isClose) {
        message.EnableItem();
    }
    return isClose;
}

}  // namespace Welkin

#include "welkin/controls/native/CSystemPane.h"

#include <algorithm>
#include <array>

#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/CMenuMessage.h"
#include "welkin/runtime/process/CReporter.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/windows/NativeWindows.h"

namespace Welkin {

namespace {

ViewSetup ReadPaneSetup(const CView* parent, UlxGeneratorContext& context) {
    ViewSetup setup = ReadViewSetup(parent, context);
    setup.options |= kView_Target | kView_Bullseye | kView_InvalidOnActivate;
    setup.binding |= kBind_PortCoordinates;
    return setup;
}

bool IsEditCommand(CObjID id) {
    const std::array commands{kCommandUndo,  kCommandRedo,  kCommandCut,       kCommandCopy,
                              kCommandPaste, kCommandClear, kCommandSelectAll, kCommandSelectNone};
    return std::ranges::find(commands, id) != commands.end();
}

}  // namespace

CSystemPane::CSystemPane(CView* parent, UlxGeneratorContext& context)
    : CNativePane(parent, context, ReadPaneSetup(parent, context)) {}

void CSystemPane::CreateNativeWindow() {
    if (GetNativeHandle() != nullptr || GetContext() == nullptr || GetContext()->GetHWND() == nullptr) {
        return;
    }
    CreateChildWindow({.className = L"STATIC", .style = WS_CLIPCHILDREN, .rect = GetContentRect()},
                      EWindowObjectKind::kView);
    InstallWindowProc(SystemPaneWindowProc);
    SyncNativeState();
}

bool CSystemPane::IsTabStop() const {
    return CView::IsTabStop() || (tabStopHook_ && tabStopHook_());
}

bool CSystemPane::BecomeTarget(bool forward) {
    return TakeTargetAndNotify() && takeTargetHook_ && takeTargetHook_(forward);
}

void CSystemPane::BecomeTarget() {
    BecomeTarget(!GetModifierState(true).HasShift());
}

bool CSystemPane::TargetFirstTabStop(bool forward) {
    const ScopedValue tabbing(tabbing_, true);
    CView* next = FindNextTabTarget(nullptr, forward);
    if (next != nullptr && next != this) {
        next->BecomeTarget();
        return false;
    }
    TakeTarget();
    return true;
}

void CSystemPane::ResignedTarget() {
    if (resignHook_ && !tabbing_) {
        resignHook_();
    }
}

bool CSystemPane::HandleCommand(const CCommandMessage& message) {
    return IsCurrentTarget() && IsEditCommand(message.GetID());
}

bool CSystemPane::HandleMenu(const CMenuMessage& message) {
    if (!IsCurrentTarget() || !IsEditCommand(message.GetID())) {
        return false;
    }
    message.EnableItem(false);
    return true;
}

void CSystemPane::ResizeBy(const CDoubleRect& delta) {
    CNativePane::ResizeBy(delta);
    if (GetNativeHandle() != nullptr) {
        MoveNativeWindow(GetContentRect(), IsVisible());
        SyncNativeControls();
    }
}

void CSystemPane::SyncNativeControls() {
    if (GetNativeHandle() == nullptr || !IsVisible()) {
        return;
    }
    const CRegion visible = GetVisibleRegion();
    ShowNativeWindow(!visible.IsEmpty());
    if (!visible.IsEmpty()) {
        SetNativeClip(ToNativePixels(visible.GetBoundsRect() - GetContentRect().TopLeft()));
    }
}

void CSystemPane::DrawContent(const CDrawArea& area) {
    if (GetNativeHandle() == nullptr) {
        CNativePane::DrawContent(area);
        return;
    }
    ::RedrawWindow(GetNativeHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void CSystemPane::DidShow() {
    CNativePane::DidShow();
    ShowNativeWindow(true);
}

void CSystemPane::DidActivate() {
    CNativePane::DidActivate();
    if (activationHook_) {
        activationHook_(true);
    }
}

void CSystemPane::DidDeactivate() {
    CNativePane::DidDeactivate();
    if (activationHook_) {
        activationHook_(false);
    }
}

LRESULT CALLBACK SystemPaneWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto id = static_cast<std::uint32_t>(::GetWindowLongPtrW(window, GWLP_ID));
    if (id != GetKindCode(EWindowObjectKind::kView)) {
        return 0;
    }
    auto* pane =
        dynamic_cast<CNativePane*>(reinterpret_cast<NativeControl*>(::GetWindowLongPtrW(window, GWLP_USERDATA)));
    if (pane == nullptr) {
        return 0;
    }
    return CatchAndReport([&] { return pane->HandleNativeMessage({message, wParam, lParam}); }, 0);
}

}  // namespace Welkin

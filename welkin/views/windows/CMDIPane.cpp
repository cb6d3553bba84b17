/*
 * Creates the system's MDICLIENT window as a child of the pane's window and puts ClientWindowProc
 * in place of its procedure. Messages then run from there through HandleClientMessage to a
 * handler, and what the handler leaves goes to the old procedure through CallClientProc. Moves,
 * showing and enabling of the pane are copied to the client. DetachClient undoes the ties, whether
 * the pane or the native window goes first, and code that runs later must expect a null client.
 */
#include "welkin/views/windows/CMDIPane.h"

#include "welkin/graphics/screen/Scaling.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Environment.h"
#include "welkin/runtime/process/CReporter.h"
#include "welkin/views/windows/CWindow.h"
#include "welkin/views/windows/NativeWindows.h"

namespace Welkin {

namespace {

ViewSetup ReadMDISetup(const CView* parent, UlxGeneratorContext& context) {
    ViewSetup setup = ReadViewSetup(parent, context);
    setup.binding |= kBind_PortCoordinates;
    setup.options |= kView_InvalidOnActivate;
    return setup;
}

// Answers the procedure that was in place before, which must be kept for passing messages on and
// for restoring it.
WNDPROC ExchangeWindowProc(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

}  // namespace

CMDIPane::CMDIPane(CView* parent, UlxGeneratorContext& context)
    : CPane(parent, context, ReadMDISetup(parent, context)) {
    CreateClient();
}

void CMDIPane::CreateClient() {
    CWindow* window = GetWindow();
    // A pane outside a window stays without a client, and its methods then work with a null
    // handle.
    if (window == nullptr) {
        return;
    }
    const CIntRect pixels = GetClientPixels();
    CLIENTCREATESTRUCT withoutWindowMenu{};
    client_.Reset(ThrowIfNullHandle(::CreateWindowExW(
        0, L"MDICLIENT", nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, pixels.left, pixels.top, pixels.Width(),
        pixels.Height(), window->GetWindowHandle(), reinterpret_cast<HMENU>(std::uintptr_t{kMDIClientCode}),
        GetApplicationInstance(), &withoutWindowMenu)));
    // The link to the pane must stand before the procedure is exchanged, because ClientWindowProc
    // finds the pane through it and drops a message when there is none.
    SetNativeControl(client_.Get(), this);
    clientProc_ = ExchangeWindowProc(client_.Get(), ClientWindowProc);
    window->SetMDIClient(client_.Get());
    ::ShowWindow(client_.Get(), IsVisible() ? SW_SHOW : SW_HIDE);
    ::EnableWindow(client_.Get(), IsEnabled());
}

UniqueWindow CMDIPane::DetachClient() {
    if (client_) {
        if (CWindow* window = GetWindow()) {
            window->SetMDIClient(nullptr);
        }
        SetNativeControl(client_.Get(), nullptr);
        ExchangeWindowProc(client_.Get(), clientProc_);
    }
    return std::move(client_);
}

void CMDIPane::Dispose() {
    // Detaching puts the client's old procedure back first, so the messages of its destruction no
    // longer reach this pane.
    DetachClient().Reset();
    CPane::Dispose();
}

HWND CMDIPane::GetNativeWindow() const {
    return client_ ? client_.Get() : CPane::GetNativeWindow();
}

CIntRect CMDIPane::GetClientPixels() const {
    // Goes from the pane's own coordinates to the port's, then to pixels: an edge at 10 in the
    // port lies at pixel 15 when the scale is 1.5.
    return ToNativeEdges(ScaleRectRounded(LocalToPortRect(GetBounds()), GetScaleFactor()));
}

void CMDIPane::ResizeBy(const CDoubleRect& delta) {
    // The base must run first, since GetClientPixels reads the bounds that it changes.
    CPane::ResizeBy(delta);
    if (const HWND client = client_.Get()) {
        const CIntRect pixels = GetClientPixels();
        ::MoveWindow(client, pixels.left, pixels.top, pixels.Width(), pixels.Height(), ::IsWindowVisible(client));
    }
}

// Erased as well: the frame, which does not clip its children, has painted over the client, and the client paints
// its background only when it is asked to erase.
void CMDIPane::DrawContent(const CDrawArea&) {
    if (client_) {
        ::RedrawWindow(client_.Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// The client is shown after the base has run and hidden before it; enabling and disabling keep the
// same order. With a null client the system calls just fail.
void CMDIPane::DidShow() {
    CPane::DidShow();
    ::ShowWindow(client_.Get(), SW_SHOW);
}

void CMDIPane::DidHide() {
    ::ShowWindow(client_.Get(), SW_HIDE);
    CPane::DidHide();
}

void CMDIPane::DidEnable() {
    CPane::DidEnable();
    ::EnableWindow(client_.Get(), TRUE);
}

void CMDIPane::DidDisable() {
    ::EnableWindow(client_.Get(), FALSE);
    CPane::DidDisable();
}

LRESULT CALLBACK CMDIPane::ClientWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* pane = dynamic_cast<CMDIPane*>(FindNativeControl(handle));
    if (pane == nullptr) {
        return 0;
    }
    // The last message a window gets. Release gives up the handle without destroying it, as the
    // system is already doing that, and clientProc_ keeps its value through the detaching, so it
    // can still be called.
    if (message == WM_NCDESTROY) {
        // The frame's native window goes before the pane does, and takes the client with it.
        return ::CallWindowProcW(pane->clientProc_, pane->DetachClient().Release(), message, wParam, lParam);
    }
    // No C++ exception may pass through the system's calling code, so a failing handler is
    // reported and the message answered with 0.
    return CatchAndReport([&] { return pane->HandleClientMessage({message, wParam, lParam}); }, 0);
}

LRESULT CMDIPane::HandleClientMessage(const NativeMessage& message) {
    const auto isIn = [&](UINT first, UINT last) { return message.id >= first && message.id <= last; };
    // These ids are consecutive, 0x0100 to 0x0103, so releases and characters take this way as
    // well as presses. The system keys follow in the same pattern.
    if (isIn(WM_KEYDOWN, WM_DEADCHAR)) {
        return HandleClientKey(message);
    }
    if (isIn(WM_SYSKEYDOWN, WM_SYSDEADCHAR)) {
        return HandleClientSysKey(message);
    }
    // The range ends before the middle button, whose messages go to HandleClientOther.
    if (isIn(WM_LBUTTONDOWN, WM_RBUTTONDBLCLK)) {
        return HandleClientButton(message);
    }
    switch (message.id) {
        case WM_SETFOCUS: return HandleClientSetFocus(message);
        case WM_KILLFOCUS: return HandleClientKillFocus(message);
        case WM_CANCELMODE: return HandleClientCancelMode(message);
        case WM_SETCURSOR: return HandleClientSetCursor(message);
        default: return HandleClientOther(message);
    }
}

LRESULT CMDIPane::CallClientProc(const NativeMessage& message) {
    return client_ ? ::CallWindowProcW(clientProc_, client_.Get(), message.id, message.wParam, message.lParam) : 0;
}

LRESULT CMDIPane::HandleClientKey(const NativeMessage& message) {
    CWindow* window = GetWindow();
    // Answering 0 tells the system that the key was dealt with.
    return window != nullptr && window->HandleNativeKey(message, KeySource::kWindow) ? 0 : CallClientProc(message);
}

LRESULT CMDIPane::HandleClientSysKey(const NativeMessage& message) {
    if (CWindow* window = GetWindow(); window != nullptr && message.id == WM_SYSKEYDOWN) {
        window->SetKeyboardCues(true);
    }
    // The qualified call bypasses any override of HandleClientKey, so a derived class that wants
    // system keys must override this method too.
    return CMDIPane::HandleClientKey(message);
}

// The client keeps the focus only when it has no document window to pass it on to.
LRESULT CMDIPane::HandleClientSetFocus(const NativeMessage& message) {
    const LRESULT result = CallClientProc(message);
    // Tested only after the client's procedure has run, since that is what may move the focus to a
    // document window.
    if (::GetFocus() == client_.Get()) {
        TakeTarget();
    }
    return result;
}

}  // namespace Welkin

// The common ground of the panes that own a Win32 child window: the subclassing of that window, the dispatch of its
// messages, and its following of the pane's place and state. User-interface thread only.
#pragma once

#include "welkin/runtime/base/Handles.h"
#include "welkin/views/core/CPane.h"
#include "welkin/views/windows/WindowRoles.h"

namespace Welkin {

enum class EWindowObjectKind : std::uint32_t;

struct NativeWindowSetup {
    const wchar_t* className = nullptr;
    DWORD style = 0;  // Besides WS_CHILD and WS_CLIPSIBLINGS.
    DWORD extendedStyle = 0;
    CDoubleRect rect{};  // In the pane's coordinates.
};

// Without a native window every native operation does nothing.
class CNativePane : public CPane, public NativeControl {
public:
    ~CNativePane() override { CNativePane::Dispose(); }

    // Null before the window is made and after it is destroyed.
    [[nodiscard]] HWND GetNativeHandle() const { return handle_.Get(); }

    // Hands each message to one of the handlers below.
    virtual LRESULT HandleNativeMessage(const NativeMessage& message);

    // CPane
    void Dispose() override;

    // CMessenger
    [[nodiscard]] HWND GetNativeWindow() const override;

protected:
    CNativePane(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup);
    CNativePane(CView* parent, const ViewSetup& setup);

    // Makes the window hidden, in the pane's window, which must exist. Throws CSystemError.
    void CreateChildWindow(const NativeWindowSetup& setup, EWindowObjectKind kind);
    void InstallWindowProc(WNDPROC procedure);
    // Shows and enables the native window as the pane is.
    void SyncNativeState() const;
    void ShowNativeWindow(bool show) const;
    void EnableNativeWindow(bool enable) const;
    // `rect` is in the pane's coordinates. One that the parent hides wholly is parked far outside the port.
    void MoveNativeWindow(const CDoubleRect& rect, bool repaint) const;
    // Held within native range as ToNativeEdges holds it.
    [[nodiscard]] RECT ToNativePixels(const CDoubleRect& rect) const;
    void SetNativeClip(const RECT& pixels) const;
    LRESULT SendNativeMessage(UINT id, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // The pane is the keyboard target, or the target would resign.
    [[nodiscard]] bool MayTakeMouse() const;
    // Gives a key to the native procedure in place of the window.
    LRESULT PassKeyToNative(const NativeMessage& message);
    static void ResetKeyRepeat();

    virtual LRESULT CallNativeProc(const NativeMessage& message);
    // The mouse handlers drop the message while the keyboard target refuses to resign.
    virtual LRESULT HandleLeftButtonDown(const NativeMessage& message) { return PassMouseToNative(message); }
    virtual LRESULT HandleLeftButtonUp(const NativeMessage& message) { return PassMouseToNative(message); }
    virtual LRESULT HandleLeftDoubleClick(const NativeMessage& message) { return PassMouseToNative(message); }
    virtual LRESULT HandleRightButtonDown(const NativeMessage& message) { return PassMouseToNative(message); }
    virtual LRESULT HandleRightButtonUp(const NativeMessage& message) { return PassMouseToNative(message); }
    virtual LRESULT HandleRightDoubleClick(const NativeMessage& message) { return PassMouseToNative(message); }
    // The views choose the cursor, never the native window.
    virtual LRESULT HandleSetCursor(const NativeMessage&) { return TRUE; }
    // The key goes to the framework; the native procedure does not see it.
    virtual LRESULT HandleKeyMessage(const NativeMessage& message);
    virtual LRESULT HandleSysKeyMessage(const NativeMessage& message);
    virtual LRESULT HandleSetFocus(const NativeMessage& message);
    virtual LRESULT HandleKillFocus(const NativeMessage& message) { return CallNativeProc(message); }
    virtual LRESULT HandleCancelMode(const NativeMessage& message) { return CallNativeProc(message); }
    virtual LRESULT HandlePaint(const NativeMessage& message) { return CallNativeProc(message); }
    virtual LRESULT HandleOtherMessage(const NativeMessage& message) { return CallNativeProc(message); }

    // CView
    void DidHide() override;
    void DidEnable() override;
    void DidDisable() override;
    void DidActivate() override;
    void DidDeactivate() override;
    bool InvalidateIfNativeControl() override;

private:
    LRESULT PassMouseToNative(const NativeMessage& message) { return MayTakeMouse() ? CallNativeProc(message) : 0; }
    void DestroyNativeWindow();

    UniqueWindow handle_;
    WNDPROC nativeProc_ = nullptr;
};

}  // namespace Welkin

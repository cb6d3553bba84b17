// The part of an MDI frame in which the document windows lie: a pane that holds the system's MDI client window and
// keeps it in step with its own place and state.
#pragma once

#include "welkin/runtime/base/Handles.h"
#include "welkin/views/core/CPane.h"
#include "welkin/views/windows/WindowRoles.h"

namespace Welkin {

class CMDIPane : public CPane, public NativeControl {
public:
    // Makes the client at once, provided that the pane is in a window. Throws CSystemError.
    CMDIPane(CView* parent, UlxGeneratorContext& context);
    ~CMDIPane() override { CMDIPane::Dispose(); }

    // Null once the frame's native window has gone.
    [[nodiscard]] HWND GetClientHandle() const { return client_.Get(); }

    // NativeControl
    bool HandleNotification(std::uint16_t code) override { return HandleClientCommand(code); }

    // CPane
    void Dispose() override;

    // CView
    void ResizeBy(const CDoubleRect& delta) override;
    // Has the client repaint at once.
    void DrawContent(const CDrawArea& area) override;

    // CMessenger
    [[nodiscard]] HWND GetNativeWindow() const override;

protected:
    // The notification code of a WM_COMMAND from the client. True when handled.
    virtual bool HandleClientCommand(std::uint16_t /*code*/) { return false; }

    // Hands each message of the client to one of the handlers below.
    virtual LRESULT HandleClientMessage(const NativeMessage& message);
    virtual LRESULT CallClientProc(const NativeMessage& message);
    // The client sees only the keys that the keyboard target leaves.
    virtual LRESULT HandleClientKey(const NativeMessage& message);
    virtual LRESULT HandleClientSysKey(const NativeMessage& message);
    virtual LRESULT HandleClientSetFocus(const NativeMessage& message);
    virtual LRESULT HandleClientKillFocus(const NativeMessage& message) { return CallClientProc(message); }
    virtual LRESULT HandleClientCancelMode(const NativeMessage& message) { return CallClientProc(message); }
    virtual LRESULT HandleClientSetCursor(const NativeMessage& message) { return CallClientProc(message); }
    // Presses, releases and double clicks of the left and the right button.
    virtual LRESULT HandleClientButton(const NativeMessage& message) { return CallClientProc(message); }
    virtual LRESULT HandleClientOther(const NativeMessage& message) { return CallClientProc(message); }

    // CView
    void DidShow() override;
    void DidHide() override;
    void DidEnable() override;
    void DidDisable() override;

private:
    static LRESULT CALLBACK ClientWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

    void CreateClient();
    // Undoes every tie to the client, and answers it.
    UniqueWindow DetachClient();
    [[nodiscard]] CIntRect GetClientPixels() const;

    UniqueWindow client_;
    WNDPROC clientProc_ = nullptr;
};

}  // namespace Welkin

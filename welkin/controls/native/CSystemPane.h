// A pane that hosts a plain native child window, into which somebody else draws or puts windows of their own.
#pragma once

#include <functional>

#include "welkin/controls/native/CNativePane.h"

namespace Welkin {

class CSystemPane : public CNativePane {
public:
    // Makes no native window: the owner calls CreateNativeWindow.
    CSystemPane(CView* parent, UlxGeneratorContext& context);
    ~CSystemPane() override { CSystemPane::Dispose(); }

    // Does nothing outside an open window. Throws CSystemError.
    virtual void CreateNativeWindow();

    void SetActivationHook(std::function<void(bool active)> hook) { activationHook_ = std::move(hook); }
    // Asked when the pane is no tab stop by its options.
    void SetTabStopHook(std::function<bool()> hook) { tabStopHook_ = std::move(hook); }
    // Tab has brought the keyboard target here. The hook answers whether the hosted content took it.
    void SetTakeTargetHook(std::function<bool(bool forward)> hook) { takeTargetHook_ = std::move(hook); }
    // Not called when the target leaves through TargetFirstTabStop.
    void SetResignHook(std::function<void()> hook) { resignHook_ = std::move(hook); }

    [[nodiscard]] bool IsTabStop() const;
    // The take-target hook's answer; false without a hook.
    bool BecomeTarget(bool forward);
    // For when Tab runs off the hosted content: moves the target on to the next stop. True when the pane itself is
    // that stop, so that the content is to wrap around.
    bool TargetFirstTabStop(bool forward);

    // CView
    [[nodiscard]] CView* FindFirstTabTarget() override { return IsTabStop() && IsReady() ? this : nullptr; }
    [[nodiscard]] CView* FindLastTabTarget() override { return FindFirstTabTarget(); }
    void BecomeTarget() override;
    void ResizeBy(const CDoubleRect& delta) override;
    void SyncNativeControls() override;
    void DrawContent(const CDrawArea& area) override;

    // CMessenger: while the pane is the keyboard target, the edit commands are left to the hosted content.
    bool HandleCommand(const CCommandMessage& message) override;
    bool HandleMenu(const CMenuMessage& message) override;

protected:
    // CView
    void DidShow() override;
    void DidActivate() override;
    void DidDeactivate() override;

    // CMessenger
    void ResignedTarget() override;

private:
    std::function<void(bool)> activationHook_;
    std::function<bool()> tabStopHook_;
    std::function<bool(bool)> takeTargetHook_;
    std::function<void()> resignHook_;
    bool tabbing_ = false;
};

// Reports exceptions and answers 0 for them, as it does for a window that is not a system pane's.
LRESULT CALLBACK SystemPaneWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace Welkin

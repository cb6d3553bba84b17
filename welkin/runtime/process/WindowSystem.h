// The roles in which the process calls up into the desktop, views and controls.
#pragma once

#include "welkin/runtime/base/CObjID.h"
#include "welkin/runtime/process/CPointerEvent.h"

namespace Welkin {

class CKeyboardMessage;
class CMessenger;
class CUtf8String;
class CView;

// What CProcess::ForwardToWindowAt asks of the window under a point.
enum class EPointRequest { kAdjustCursor, kUpdateRollover, kShowTip };

// Everything on screen, as the event loop sees it. The defaults are those of a program without windows.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // The desktop's state.
    virtual void EnterModal() {}
    virtual void ExitModal() {}
    [[nodiscard]] virtual bool IsModal() const { return false; }
    virtual void SetAppActive(bool /*active*/) {}

    // Sends a mouse-moved event, given in screen pixels, to the active window whose content lies under it, unless a
    // system drag is over that window. One that takes no mouse shows the arrow; without one, the rollover is forgotten.
    virtual void RoutePointer(const CPointerEvent& /*event*/) {}
    virtual void ForgetRolloverView() {}
    // Only for a window that is active and accepts the mouse.
    virtual void ForwardToWindowAt(const CDoublePoint& /*screenPoint*/, EPointRequest /*request*/) {}
    [[nodiscard]] virtual bool IsPenInContact() const { return false; }
    virtual void PumpPointerMessages() {}

    virtual void RelayToTips(const MSG& /*message*/) {}
    // Shows the text as the help line of the view's window, if it has one.
    virtual void ShowHelpText(const CUtf8String& /*text*/, CView* /*view*/) {}

    [[nodiscard]] virtual bool AnyPopupOpen() const { return false; }
    // Closes the popups that this button press dismisses: all, when it is not for a framework window. Answers whether
    // the press still goes to its window.
    virtual bool ClosePopupsForPress(const MSG& /*press*/) { return true; }

    // For Return. When `target` is a pane of an owned window, passes the target up, activates the window's default
    // element and answers true.
    virtual bool ActivateDefaultElement(CMessenger& /*target*/) { return false; }
    virtual bool OfferShortcutToFloaters(const CKeyboardMessage& /*key*/) { return false; }
};

[[nodiscard]] WindowSystem& GetWindowSystem();
// Not owned; null restores the windowless default. Answers the one set before.
WindowSystem* SetWindowSystem(WindowSystem* system);

// The mouse tracker that CProcess::TrackMouseStep feeds.
class MouseTracking {
public:
    virtual ~MouseTracking() = default;

    // One of the kMouseButton... IDs.
    [[nodiscard]] virtual CObjID GetTrackedButton() const = 0;
    // Whether it asked for idle calls and its loop still runs.
    [[nodiscard]] virtual bool WantsIdle() const = 0;
    // In screen pixels. Answers whether it took the event.
    virtual bool TrackMove(const CPointerEvent& event) = 0;
    virtual bool DispatchIdle(double now) = 0;
    virtual void StopLoop() = 0;
};

struct MenuUpdateOptions {
    bool shortcutsOnly = false;  // Only the items with a keyboard shortcut.
    bool menusOnly = false;      // The target chain gets no NotifyUpward.
};

// The menu bar that the process owns.
class ProcessMenuBar {
public:
    virtual ~ProcessMenuBar() = default;

    // Asks the target chain for the state of the items.
    virtual void PrepareForDisplay(MenuUpdateOptions options) = 0;
    // Chooses the enabled item with this shortcut, if there is one.
    virtual bool HandleKeyShortcut(const CKeyboardMessage& key) = 0;
};

}  // namespace Welkin

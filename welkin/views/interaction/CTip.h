// One tip or help text of a view. At most one tip is active in the process, and at most one is the help text.
//
// Ownership: the view owns its tips (CView::AttachTip). A tip that is deleted stops being the active tip or the help
// text. User-interface thread only.
#pragma once

#include <optional>

#include "welkin/layout/constants/ViewConstants.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/base/Handles.h"

namespace Welkin {

class CView;

class CTip {
public:
    // The view is asked for a text or a rectangle (in its coordinates) that is empty here.
    CTip(CView* view, CUtf8String text, const CDoubleRect& rect, ETipPlacement placement, ETipKind kind);
    CTip(CView* view, const CUtf8String& text, const CDoubleRect& rect, ETipKind kind)
        : CTip(view, text, rect, kTip_PlaceDefault, kind) {}
    CTip(CView* view, const CUtf8String& text, ETipKind kind) : CTip(view, text, CDoubleRect(), kind) {}
    virtual ~CTip();
    CTip(const CTip&) = delete;
    CTip& operator=(const CTip&) = delete;

    [[nodiscard]] CView* GetView() const { return view_; }
    [[nodiscard]] ETipKind GetKind() const { return kind_; }
    [[nodiscard]] const CUtf8String& GetText() const { return text_; }
    [[nodiscard]] const CDoubleRect& GetRect() const { return rect_; }
    [[nodiscard]] ETipPlacement GetPlacement() const { return placement_; }

    // In seconds, from the next showing on. The system's own times hold until these are set.
    void SetInitialDelay(double seconds) { initialDelay_ = seconds; }
    void SetDisplayTime(double seconds) { displayTime_ = seconds; }
    // Whether it skips its delay when another tip has only just been hidden.
    void SetMayShowAtOnce(bool on) { mayShowAtOnce_ = on; }

    // Makes the tooltip window, which appears once the pointer has rested on the tip's rectangle.
    virtual void Show(bool withoutDelay);
    virtual void Hide();
    // A tip that shows is hidden but stays the active one, so that it does not come back until the pointer has left.
    virtual void Deactivate();
    virtual void RelayMouseMessage(const MSG& message);
    // Null while the tip is hidden.
    [[nodiscard]] HWND GetTooltipWindow() const { return window_.Get(); }

    [[nodiscard]] static CTip* GetActiveTip();
    static void SetActiveTip(CTip* tip);
    static void DeactivateTips() { SetActiveTip(nullptr); }
    // While tips are off none becomes active. Help texts are not affected.
    static void EnableTips(bool on);
    // For every queued message, before it is dispatched. Keys, buttons and the wheel deactivate the active tip.
    static void RelayMessage(const MSG& message);
    // Answers a TTN_GETDISPINFOW notification with the text that the active tip's view supplies.
    static void GetDisplayText(NMHDR& notification);

    // Has the process show the tip's localized text as its help text; null clears that.
    static void ShowHelpText(CTip* tip);
    static void ClearHelpText() { ShowHelpText(nullptr); }

private:
    [[nodiscard]] bool IsShowing() const;
    void AddTool(HWND parent, const CDoubleRect& portRect);
    void SetTimes(bool withoutDelay);

    CView* view_;
    ETipKind kind_;
    CUtf8String text_;
    CDoubleRect rect_;
    ETipPlacement placement_;
    bool mayShowAtOnce_ = true;
    std::optional<double> initialDelay_;
    std::optional<double> displayTime_;
    UniqueWindow window_;
};

}  // namespace Welkin

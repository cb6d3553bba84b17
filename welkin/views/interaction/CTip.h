// One tip or help text of a view. At most one tip is active in the process, and at most one is the help text.
//
// Ownership: the view owns its tips (CView::AttachTip). A tip that is deleted stops being the active tip or the help
// text. User-interface thread only.
#pragma once

#include "welkin/layout/constants/ViewConstants.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Geometry.h"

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

    [[nodiscard]] static CTip* GetActiveTip();
    static void SetActiveTip(CTip* tip);
    static void DeactivateTips() { SetActiveTip(nullptr); }

    // Has the process show the tip's localized text as its help text; null clears that.
    static void ShowHelpText(CTip* tip);
    static void ClearHelpText() { ShowHelpText(nullptr); }

private:
    CView* view_;
    ETipKind kind_;
    CUtf8String text_;
    CDoubleRect rect_;
    ETipPlacement placement_;
};

}  // namespace Welkin

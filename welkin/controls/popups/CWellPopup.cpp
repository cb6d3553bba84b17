#include "welkin/controls/popups/CWellPopup.h"

#include "welkin/controls/ControlLook.h"
#include "welkin/controls/buttons/KeyboardClick.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/views/core/CTracker.h"

namespace Welkin {
namespace {

void ShowPressed(CWellPopup& control, bool pressed, bool now) {
    control.SetState({.pressed = pressed, .rollover = control.GetState().rollover}, now);
}

// Follows a press in the well, which looks pressed while the pointer is inside.
class CWellPopupTracker : public CTracker {
public:
    explicit CWellPopupTracker(CWellPopup& control) : CTracker(&control), control_(control) {}

    [[nodiscard]] bool WasReleasedInside() const { return inside_; }

private:
    // CTracker
    bool TrackStarted() override {
        ShowPressed(control_, true, true);
        inside_ = true;
        return true;
    }

    bool TrackMoved(bool, bool) override {
        inside_ = control_.HitWell(CDoublePoint::FloorDoublePoint(current_.position));
        ShowPressed(control_, inside_, true);
        return true;
    }

    void TrackEnded(bool cancelled) override {
        inside_ = inside_ && !cancelled;
        // A click draws the control itself.
        ShowPressed(control_, false, !inside_);
    }

    CWellPopup& control_;
    bool inside_ = false;
};

}  // namespace

void CWellPopup::ClickAction(CModifierKeys modifiers, double time) {
    UpdateOwn();
    PassCommandUp(CCommandMessage(this, modifiers, time, GetID()));
}

bool CWellPopup::PerformClick() {
    return ShowAndPerformClick(*this);
}

void CWellPopup::LeftMouseDown(const CMouseEvent& event) {
    if (HitArrow(event.position)) {
        CMenuPopup::LeftMouseDown(event);
    } else if (IsActive() && IsEnabled() && HitWell(event.position)) {
        CWellPopupTracker tracker(*this);
        tracker.Track(event);
        if (tracker.WasReleasedInside()) {
            ClickAction(event.modifiers, event.time);
        }
    }
}

void CWellPopup::DrawContent(const CDrawArea& area) {
    DrawParentBehind(area);
    SkinFor(*this, area)
        .DrawPopupButton(GetContentRect(), GetArrowRect().Width(),
                         {.enabled = IsEnabled() && IsActive(), .pressed = GetState().pressed});
    DrawWell(area, GetWellRect());
}

void CWellPopup::DrawWell(const CDrawArea& area, const CDoubleRect& rect) {
    area.GetPort().EraseRectWithPaint(rect, GetDrawTools()->GetWhitePaint());
}

}  // namespace Welkin

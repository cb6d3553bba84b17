/*
 * Keeps the open popups in one list for the whole program, which OnOpen and OnClose maintain. The
 * static functions pick a part of that list and run an action over a copy of it, because closing a
 * popup changes the list itself. Opening goes from OpenAt, which places the window, to
 * TrackFromEvent, which follows the mouse press that opened it. The list has no lock, so all of
 * this belongs on one thread.
 */
#include "welkin/views/windows/CPopup.h"

#include <algorithm>
#include <vector>

#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/CViewTracker.h"

namespace Welkin {

namespace {

using Popups = std::vector<CPopup*>;

// Does not own the popups; each must leave the list before it is deleted.
Popups chain;  // Newest first.

bool IsInChain(const CPopup* popup) {
    return std::ranges::find(chain, popup) != chain.end();
}

// All of them for a window that is no open popup.
Popups ListNewerThan(const CWindow* window) {
    // With C, B and A open, newest first, B gives {C} and A gives {C, B}.
    return {chain.begin(), std::ranges::find(chain, window)};
}

// Acting on one popup may close or delete others. Answers whether any action answered true.
template <class Action>
bool ActOnEach(const Popups popups, Action action) {
    bool acted = false;
    for (CPopup* popup : popups) {
        // The membership test comes before the pointer is used, as an earlier action may have
        // deleted the popup. `acted` stands last so that an earlier true does not skip the action.
        acted = (IsInChain(popup) && action(*popup)) || acted;
    }
    return acted;
}

bool CloseEach(const Popups& popups, Repaint repaint) {
    const bool closed = ActOnEach(popups, [](CPopup& popup) {
        popup.Close();
        return true;
    });
    if (closed && repaint == Repaint::kNow) {
        CWindow::RepaintAllWindows();
    }
    return closed;
}

bool SetEachVisible(const Popups& popups, bool visible) {
    return ActOnEach(popups, [visible](CPopup& popup) {
        // Only a real change counts, so hiding popups that are all hidden already answers false.
        const bool changes = popup.IsVisible() != visible;
        if (changes) {
            popup.SetVisible(visible);
        }
        return changes;
    });
}

}  // namespace

CPopup::CPopup(CExecutable* owner, std::uint32_t features, const CWindowPlacement& placement, CObjID id)
    : CWindow(owner, kWin_Popup, features, placement, id) {}

CPopup::CPopup(CView& anchor, std::uint32_t features, const CWindowPlacement& placement, CObjID id)
    : CWindow(anchor.GetWindow(), kWin_Popup, features, placement, id), anchor_(&anchor) {
    SetSupervisor(&anchor);
}

CPopup::CPopup(CExecutable* owner, UlxGeneratorContext& context) : CWindow(owner, kWin_Popup, context) {}

CPopup::~CPopup() {
    TearDown();
}

void CPopup::OnOpen() {
    CWindow::OnOpen();
    chain.insert(chain.begin(), this);
}

void CPopup::OnClose() {
    // Taken out before the message goes up, so a receiver that asks about or closes the open
    // popups no longer meets this one.
    std::erase(chain, this);
    CWindow::OnClose();
    PassCommandUp(CCommandMessage(this, kMessagePopupClosed));
}

void CPopup::ShowAndFocus() {
    KeepOnScreen(SizeFit::kKeep);
    CWindow::ShowAndFocus();
}

void CPopup::OpenAt(CDoublePoint screenPoint, CDoublePoint fraction) {
    if (IsOpen()) {
        return;
    }
    const CDoublePoint size = GetPopupSize();
    const double scale = GetDesktop()->GetMonitorAtPoint(screenPoint).GetScale();
    // Works in screen pixels, hence the scale. A size of 200 by 100, fraction (1, 0) and scale 1.5
    // put the corner 300 pixels left of the point. The size in the placement stays unscaled.
    const CDoublePoint corner = screenPoint - CDoublePoint(size.x * fraction.x, size.y * fraction.y) * scale;
    SetPlacement({kWinState_Normal, CDoubleRect::FromOriginAndSize(corner, size)});
    Open();
    Update();
}

bool CPopup::TrackFromEvent(const CMouseEvent& press) {
    CView* view = GetAnchorView();
    // A view that is ready but cannot become the keyboard target ends the attempt; one that is not
    // ready yet is let through without it.
    if (view == nullptr || (view->IsReady() && !view->IsCurrentTarget() && !view->TakeTargetAndNotify())) {
        return false;
    }
    if (view->IsEnabled() && view->IsActive()) {
        const CSavedPortState saved(view->GetPort());
        view->FocusPort();
        view->ClipToOwnVisible();
        CViewTracker(view, kTrack_ScrollY | kTrack_Keys).Track(EventAt(press, view->ScreenToLocal(press.position)));
    }
    // Read after tracking, so it spans the whole press: begun at 10.0 and ending at 10.8, with a
    // double-click time of 0.5, it answers true.
    return GetTickSeconds() - press.time > GetDoubleClickSeconds();
}

bool CPopup::PopUp(const CMouseEvent& press, CDoublePoint screenPoint, CDoublePoint fraction) {
    OpenAt(screenPoint, fraction);
    return TrackFromEvent(press);
}

void CPopup::LeftMouseDown(const CMouseEvent& event) {
    CViewTracker(this).Track(event);
}

bool CPopup::HandleKey(const CKeyboardMessage& message) {
    if (IsVisible() && IsEnabled() && IsActive() && (message.IsReturnKey() || message.IsEscapeKey())) {
        SetCloseRequested(true);
        return true;
    }
    return CWindow::HandleKey(message);
}

bool CPopup::AnyPopupOpen() {
    return !chain.empty();
}

bool CPopup::CloseAllPopups(Repaint repaint) {
    return CloseEach(chain, repaint);
}

bool CPopup::CloseAbove(const CPopup* popup, Repaint repaint) {
    return CloseEach(ListNewerThan(popup), repaint);
}

bool CPopup::CloseThrough(const CPopup* popup, Repaint repaint) {
    const auto found = std::ranges::find(chain, popup);
    // Takes in the popup itself: of C, B and A, B closes C and B. One that is not in the chain
    // closes all, and the end must not be stepped past.
    return CloseEach({chain.begin(), found != chain.end() ? std::next(found) : found}, repaint);
}

bool CPopup::HideAllPopups() {
    return SetEachVisible(chain, false);
}

bool CPopup::ShowHiddenPopups() {
    // Oldest first, so that the newest is shown last.
    return SetEachVisible({chain.rbegin(), chain.rend()}, true);
}

bool CPopup::RequestCloseAllPopups() {
    return ActOnEach(chain, [](CPopup& popup) {
        popup.SetCloseRequested(true);
        return true;
    });
}

bool CPopup::ClosePopupsForPress(const CWindow* pressed, CDoublePoint screenPoint) {
    // A null window, or one that is no open popup, puts the whole chain up for closing.
    Popups dismissed = ListNewerThan(pressed);
    std::erase_if(dismissed, [](const CPopup* popup) { return popup->SurvivesOutsideClick(); });
    if (dismissed.empty()) {
        return true;
    }
    if (pressed != nullptr) {
        // The newest popup that may be dismissed decides alone. If it holds the press back, only
        // it closes and the others stay open.
        if (!dismissed.front()->LetsOutsideClickThrough()) {
            dismissed.front()->Close();
            return false;
        }
        // An anchor toggles its popup itself.
        const CView* view = FindViewAtScreenPoint(screenPoint);
        // The null test matters: popups made without an anchor hold a null anchor_, which a
        // missing view would match.
        if (view != nullptr && std::ranges::find(chain, view, &CPopup::anchor_) != chain.end()) {
            return true;
        }
    }
    CloseEach(dismissed, Repaint::kNow);
    return true;
}

}  // namespace Welkin

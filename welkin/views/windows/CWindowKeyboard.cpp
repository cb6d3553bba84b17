// What a window does with keys before and after its views see them; its push buttons and its menu bar.
#include <algorithm>

#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/CButtonControl.h"
#include "welkin/views/core/CPane.h"
#include "welkin/views/core/CTracker.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

namespace {

// A key-down stays kBeingHandled while its target runs, and the character that follows is judged
// by this state.
enum class KeyDownOutcome { kUnhandled, kBeingHandled, kHandled };

// These three are shared by all windows, since a key may go down in one window and its character
// or release arrive in another.
WPARAM lastKey = 0;
std::uint32_t repeatCount = 0;
KeyDownOutcome lastKeyDown = KeyDownOutcome::kUnhandled;

bool IsKeyDown(const NativeMessage& message) {
    return message.id == WM_KEYDOWN || message.id == WM_SYSKEYDOWN;
}

bool IsKeyUp(const NativeMessage& message) {
    return message.id == WM_KEYUP || message.id == WM_SYSKEYUP;
}

void CountRepeats(const NativeMessage& message) {
    if (IsKeyDown(message)) {
        // The previous key is replaced and compared in one step. Holding a key counts 1, 2, 3, and
        // a different key starts again at 1.
        repeatCount = std::exchange(lastKey, message.wParam) == message.wParam ? repeatCount + 1 : 1;
    } else if (IsKeyUp(message)) {
        // Any release resets everything, whichever key it belongs to, so the next key-down counts
        // as a first press.
        CWindow::ResetKeyRepeat();
    }
}

// A key-down that is still being handled has opened a modal window, which its character must not reach: the Return
// that brings up an alert would answer it too.
bool IsCharacterUsedUp(KeySource source) {
    // The second case covers only characters that come through the window itself. From another
    // source, a character still passes after its key-down was handled.
    return lastKeyDown == KeyDownOutcome::kBeingHandled ||
           (lastKeyDown == KeyDownOutcome::kHandled && source == KeySource::kWindow);
}

bool SendToTarget(const CKeyboardMessage& key) {
    CMessenger* target = GetCurrentTarget();
    return target != nullptr && target->RouteKey(key);
}

bool IsUsableView(const CView& view) {
    return view.IsVisible() && view.IsEnabled() && view.IsActive();
}

bool IsInScope(WindowButton& button, ButtonScope scope) {
    return scope == ButtonScope::kAll || IsUsableView(button.GetButtonView());
}

CButtonControl* GetControlOf(WindowButton* button) {
    return button != nullptr ? &button->GetButtonControl() : nullptr;
}

bool Press(CButtonControl* button) {
    return button != nullptr && button->Click();
}

}  // namespace

void CWindow::ResetKeyRepeat() {
    lastKey = 0;
    repeatCount = 0;
    // A control that keeps a key for itself hides its key-down and its release from us, yet may pass its character on.
    lastKeyDown = KeyDownOutcome::kUnhandled;
}

bool CWindow::HandleNativeKey(const NativeMessage& message, KeySource source) {
    // Counting has to come first, because the message built next asks whether this is a repeat: a
    // count of 2 or more.
    CountRepeats(message);
    const CKeyboardMessage key(message.id, message.wParam, message.lParam, repeatCount >= 2);
    // While a tracker is current, no key reaches the target. If the tracker does not want keys,
    // the answer is false and the caller carries on with its default handling.
    if (CTracker* tracker = GetCurrentTracker()) {
        const bool takesKeys = tracker->IsTracking() && tracker->WantsKeys();
        if (takesKeys) {
            tracker->DispatchKey(key);
        }
        return takesKeys;
    }
    if (IsKeyDown(message)) {
        // This is set before sending because the target may run a modal loop that comes back into
        // this method with the character. The final outcome replaces it only when the target
        // returns.
        lastKeyDown = KeyDownOutcome::kBeingHandled;
        const bool handled = SendToTarget(key);
        lastKeyDown = handled ? KeyDownOutcome::kHandled : KeyDownOutcome::kUnhandled;
        return handled;
    }
    if (IsKeyUp(message)) {
        return SendToTarget(key);
    }
    // A used-up character is reported as handled, so OnKey does not pass it to the default
    // procedure either.
    return IsCharacterUsedUp(source) || SendToTarget(key);
}

LRESULT CWindow::OnKey(const NativeMessage& message) {
    return HandleNativeKey(message, KeySource::kWindow) ? 0 : DefaultWindowProc(message);
}

LRESULT CWindow::OnSysKey(const NativeMessage& message) {
    if (message.id == WM_SYSKEYDOWN) {
        // The cues go on before the key is handled, because HandleShortcutKey refuses every key
        // while they are hidden.
        SetKeyboardCues(true);
    }
    // The qualified name calls this class's OnKey directly, past any override in a derived class.
    return CWindow::OnKey(message);
}

bool CWindow::HandleKey(const CKeyboardMessage& message) {
    if (!IsUsable()) {
        return false;
    }
    // Buttons and shortcuts come before the close chord, and the view's general handling gets only
    // what neither has taken.
    if (PressButtonOrShortcut(message)) {
        return true;
    }
    // Alt+F4 is left to the owner, if there is one.
    const CModifierKeys closeChord = ownerHandle_ != nullptr ? CModifierKeys::kCommand : CModifierKeys::kAlt;
    if (HasState(WindowState::kCanClose) && message.IsKeyShortcut(EKey::kF4, closeChord)) {
        SendCloseBox();
        return true;
    }
    return CView::HandleKey(message);
}

bool CWindow::PressButtonOrShortcut(const CKeyboardMessage& message) {
    if (message.IsReturnKey()) {
        // Return and Escape are never tried as shortcuts. If there is no such button, or it
        // declines the click, the answer is false and HandleKey goes on.
        return Press(GetDefaultButton());
    }
    if (message.IsEscapeKey()) {
        return Press(GetCancelButton());
    }
    // Floating windows do not look for shortcuts here. Theirs are reached through
    // OfferShortcutToFloaters or HandleOwnedShortcutKey.
    return !HasState(WindowState::kFloating) && HandleShortcutKey(message);
}

void CWindow::SendCloseBox() {
    // Closing travels as a command, so it takes the same route as other commands before it arrives
    // at HandleCommand.
    RouteCommand(CCommandMessage(this, kWindowCloseBox));
}

bool CWindow::HandleCommand(const CCommandMessage& message) {
    if (message.GetID() != kWindowCloseBox) {
        return false;
    }
    // This records a request and destroys nothing, so the key or command handlers still on the
    // stack can return through the window.
    SetCloseRequested(true);
    return true;
}

void CWindow::AddShortcutView(CPane* view) {
    if (view != nullptr) {
        shortcutViews_.push_back(view);
    }
}

void CWindow::RemoveShortcutView(CPane* view) {
    // A view that was added twice is removed completely, since adding does not check for
    // duplicates.
    std::erase(shortcutViews_, view);
}

bool CWindow::HandleShortcutKey(const CKeyboardMessage& message) {
    if (!message.IsKeyDown() || !message.GetModifiers().HasAlt() || !ShowsKeyboardCues()) {
        return false;
    }
    // Shift makes no difference. By index, because a view that declines may still have changed the list.
    const CModifierKeys chord = CModifierKeys::kAlt | (message.GetModifiers().GetBits() & CModifierKeys::kShift);
    for (std::size_t index = 0; index < shortcutViews_.size(); ++index) {
        CPane& view = *shortcutViews_[index];
        // The tests run before ShortcutKeyPressed, so an unusable view is never asked. A view that
        // matches but declines does not end the search, and a later one with the same character
        // gets its turn.
        if (IsUsableView(view) && view.HasShortcutKey() && message.MatchesCharacter(view.GetShortcutKey(), chord) &&
            view.ShortcutKeyPressed(message)) {
            return true;
        }
    }
    return false;
}

bool CWindow::HandleOwnedShortcutKey(const CKeyboardMessage& message) {
    return AnyThreadWindow([&](CWindow& window) {
        // Only floaters that belong to this window are asked, while OfferShortcutToFloaters asks
        // every usable floating window of the thread.
        return window.IsFloaterOf(this) && window.IsUsable() && window.HandleShortcutKey(message);
    });
}

bool CWindow::OfferShortcutToFloaters(const CKeyboardMessage& message) {
    return AnyThreadWindow([&](CWindow& window) {
        return window.HasState(WindowState::kFloating) && window.IsUsable() && window.HandleShortcutKey(message);
    });
}

bool CWindow::ShowsCue(UINT hideFlag) const {
    // The system keeps flags for what is hidden, so a cleared bit means that the cue is shown.
    // Without a native window no cue counts as shown.
    return handle_ != nullptr && (::SendMessageW(handle_, WM_QUERYUISTATE, 0, 0) & hideFlag) == 0;
}

void CWindow::SetCue(UINT hideFlag, bool show) {
    if (handle_ != nullptr && show != ShowsCue(hideFlag)) {
        ::SendMessageW(handle_, WM_CHANGEUISTATE, MAKEWPARAM(show ? UIS_CLEAR : UIS_SET, hideFlag), 0);
    }
}

void CWindow::SetOwnedKeyboardCues(bool show) {
    AnyThreadWindow([&](CWindow& window) {
        if (window.IsFloaterOf(this)) {
            window.SetKeyboardCues(show);
        }
        // Returning false keeps the walk going, so that every owned floater is reached and not
        // just the first.
        return false;
    });
}

void CWindow::AddButton(WindowButton* button) {
    if (button != nullptr) {
        buttons_.push_back(button);
    }
    // While the window is hidden the choice is not renewed, so a whole set of buttons can be added
    // without recomputing it each time.
    if (IsVisible()) {
        ResetDefaultButton();
    }
}

void CWindow::RemoveButton(WindowButton* button) {
    // The button has to leave the list before the default is chosen again, or it could be picked
    // once more.
    std::erase(buttons_, button);
    if (IsVisible()) {
        ResetDefaultButton();
    }
}

WindowButton* CWindow::FindButton(bool (WindowButton::*hasFlag)() const, ButtonScope scope) const {
    // The first match in the order of adding wins, and null means none. The flag to test is a
    // parameter, so default and cancel buttons share one search.
    const auto found = std::ranges::find_if(
        buttons_, [&](WindowButton* button) { return (button->*hasFlag)() && IsInScope(*button, scope); });
    return found != buttons_.end() ? *found : nullptr;
}

WindowButton* CWindow::GetFlaggedDefaultButton() const {
    return FindButton(&WindowButton::IsDefaultButton, ButtonScope::kUsable);
}

WindowButton* CWindow::ChooseDefaultButton(ButtonScope scope) const {
    for (WindowButton* button : buttons_) {
        // A button that is the current target takes over as default, so Return presses the button
        // the user has moved to. A cancel button never takes over this way.
        if (IsInScope(*button, scope) && button->GetButtonView().IsCurrentTarget() && !button->IsCancelButton()) {
            return button;
        }
    }
    WindowButton* flagged = GetFlaggedDefaultButton();
    // A usable flagged button is preferred to an unusable one that was added earlier. Only kAll
    // can find anything more in this second search.
    return flagged != nullptr ? flagged : FindButton(&WindowButton::IsDefaultButton, scope);
}

CButtonControl* CWindow::GetDefaultButton() const {
    return GetControlOf(ChooseDefaultButton(ButtonScope::kUsable));
}

CButtonControl* CWindow::GetCancelButton() const {
    return GetControlOf(FindButton(&WindowButton::IsCancelButton, ButtonScope::kUsable));
}

void CWindow::SetDefaultButton(WindowButton* button) {
    // Null means choose again, and by kAll, so a flagged button can show as default even while it
    // is disabled or hidden. GetDefaultButton looks only at usable ones.
    const WindowButton* chosen = button != nullptr ? button : ChooseDefaultButton(ButtonScope::kAll);
    for (WindowButton* each : buttons_) {
        // This changes only which button shows as default. The flag that FindButton tests is set
        // in MakeDefaultButton.
        each->SetShowsDefault(each == chosen);
    }
}

void CWindow::MakeDefaultButton(WindowButton* button) {
    for (WindowButton* each : buttons_) {
        // Every other button loses the flag, so at most one has it afterwards. Null clears it
        // everywhere.
        each->SetDefaultFlag(each == button);
    }
    ResetDefaultButton();
}

void CWindow::MakeCancelButton(WindowButton* button) {
    for (WindowButton* each : buttons_) {
        each->SetCancelFlag(each == button);
    }
    // The cancel flag affects the default as well, because a focused cancel button is passed over
    // in that choice.
    ResetDefaultButton();
}

void CWindow::SwapDefaultAndCancelButtons() {
    WindowButton* confirm = FindButton(&WindowButton::IsDefaultButton, ButtonScope::kAll);
    WindowButton* cancel = FindButton(&WindowButton::IsCancelButton, ButtonScope::kAll);
    // One button can carry both flags, and then there is nothing to swap.
    if (confirm != nullptr && cancel != nullptr && confirm != cancel) {
        SwapFrames(confirm->GetButtonView(), cancel->GetButtonView());
    }
}

void CWindow::RefreshDefaultButtonAndMenus() {
    ResetDefaultButton();
    RefreshMenuBar({.menusOnly = true});
}

void CWindow::SetMenuBar(WindowMenuBar* bar) {
    // The member changes before either bar is told, so calls back into the window already see the
    // new bar. Setting the same bar again has no effect.
    WindowMenuBar* former = std::exchange(menuBar_, bar);
    if (former == bar) {
        return;
    }
    if (former != nullptr) {
        former->SetWindow(nullptr);
    }
    if (bar != nullptr) {
        bar->SetWindow(this);
    }
    if (handle_ != nullptr) {
        ::SetMenu(handle_, bar != nullptr ? bar->GetNativeMenu() : nullptr);
        DrawMenuBar();
        // Adding or removing a bar changes the height above the client area, so the stored insets
        // have to be measured again.
        ComputeFrameInsets();
    }
}

void CWindow::RemoveMenuBar() {
    SetMenuBar(nullptr);
}

void CWindow::DrawMenuBar() {
    if (::IsWindowVisible(handle_)) {
        ::DrawMenuBar(handle_);
    }
}

void CWindow::RefreshMenuBar(MenuUpdateOptions options) {
    if (menuBar_ != nullptr) {
        menuBar_->PrepareForDisplay(options);
    }
}

}  // namespace Welkin

// A combo box's presses, keys and typing.
#include "welkin/assembled/CComboBox.h"
#include "welkin/assembled/CComboPopdown.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Welkin {

CComboPopdown* CComboBox::GetOpenList() const {
    return popdown_ && popdown_->IsOpen() ? popdown_.get() : nullptr;
}

void CComboBox::SetLook(bool& flag, bool on) {
    // Only a real change redraws, and at once, so the pressed face is asked for before OpenList
    // calls PopUp.
    if (std::exchange(flag, on) != on) {
        RefreshOwn(/*now=*/true);
    }
}

void CComboBox::LeftMouseDown(const CMouseEvent& event) {
    const CDoubleRect sensitive = IsEditable() ? GetButtonRect() : GetBounds();
    if (!IsLive() || CountItems() == 0 || !sensitive.Contains(event.position)) {
        CPopup::CloseAbove(dynamic_cast<CPopup*>(GetWindow()), Repaint::kLater);
    } else if (const CComboPopdown* list = GetOpenList()) {
        // A press on the box while its list is open closes the list instead of opening it again.
        CPopup::CloseThrough(list, Repaint::kLater);
    } else {
        OpenList(event);
    }
}

void CComboBox::OpenList(const CMouseEvent& press) {
    if (!popdown_) {
        popdown_ = std::make_unique<CComboPopdown>(*this);
    }
    // Cleared again in HandleCommand when the list reports that it has closed, which may come long
    // after this method returns.
    SetLook(pressed_, true);
    const CDoublePoint corner = LocalToScreen({GetContentRect().left, GetContentRect().bottom + 1.0});
    // A true answer means that the opening press ended in a choice, so a list that is still open
    // is closed. After a quick click the answer is false and the list stays.
    if (popdown_->PopUp(EventAt(press, LocalToScreen(press.position)), corner) && popdown_->IsOpen()) {
        CPopup::CloseThrough(popdown_.get(), Repaint::kLater);
    }
}

bool CComboBox::HandleCommand(const CCommandMessage& message) {
    // A list that is being deleted is no longer in `popdown_`, and must not make the box draw.
    if (message.GetID() != kMessagePopupClosed || !popdown_ || message.GetSender() != popdown_.get()) {
        return false;
    }
    SetLook(pressed_, false);
    return true;
}

void CComboBox::AdjustCursor(const CPointerEvent& event) {
    const bool overText = IsEditable() && IsLive() && GetEditRect().Contains(event.position);
    (overText ? GetIBeamCursor() : GetArrowCursor()).Set();
}

CMessenger* CComboBox::GetSelfIfReady() {
    return IsEditable() && edit_->IsReady() ? edit_ : CSystemControl::GetSelfIfReady();
}

CMessenger* CComboBox::FindReadyUpward() {
    return IsEditable() && edit_->IsReady() ? edit_ : CSystemControl::FindReadyUpward();
}

void CComboBox::BecameTarget() {
    CSystemControl::BecameTarget();
    if (IsActive()) {
        SetEditing(true);
    }
    SetLook(focused_, true);
}

void CComboBox::ResignedTarget() {
    SetEditing(false);
    CSystemControl::ResignedTarget();
    SetLook(focused_, false);
}

bool CComboBox::HandleKey(const CKeyboardMessage& message) {
    const bool up = message.IsKey(EKey::kUp);
    // An open list handles the arrows itself. Its sheet also offers unused keys to this method,
    // and the test for an open list sends those on to the base class.
    if (!(up || message.IsKey(EKey::kDown)) || !IsVisible() || !IsLive() || GetOpenList() != nullptr) {
        return CSystemControl::HandleKey(message);
    }
    const std::uint32_t previous = GetValue();
    // At the end of the list the neighbour can be the current item itself: then nothing changes,
    // and SendValueMessage stays silent. The key still counts as handled.
    if (const auto next = FindNeighbour(previous, up ? SearchDirection::kBackward : SearchDirection::kForward)) {
        SelectItem(next, /*redraw=*/true);
        ReportChangeFrom(previous);
    }
    return true;
}

void CComboBox::Report(EChangeKind kind) {
    if (GetID()) {
        PassValueUp(CValueMessage(this, GetID(), kind));
    }
}

void CComboBox::ReportChangeFrom(std::uint32_t previous) {
    SendValueMessage({.start = previous, .previous = previous, .value = GetValue(), .post = false});
}

void CComboBox::TakeOverText(EChangeKind kind) {
    // Read first, because the update overwrites it. The text message goes out after the value has
    // changed, so its receiver already finds the new value; completing "Apple" as item 1 sends the
    // text change, then the change from 0 to 1.
    const std::uint32_t previous = GetValue();
    const bool changed = UpdateValueFromText();
    Report(kind);
    if (changed) {
        ReportChangeFrom(previous);
    }
}

bool CComboBox::EditCommitted() {
    TakeOverText(EChangeKind::kCommitted);
    return true;
}

bool CComboBox::SendCommand() {
    return GetID() && PassCommandUp(CCommandMessage(this, GetID()));
}

bool CComboBox::AcceptsCharacter(const CKeyboardMessage& message) const {
    return message.IsKeyChar();
}

bool CComboBox::IsWindowKey(const CKeyboardMessage& message) const {
    // Tab can arrive as a key press and as a character, and both count.
    return (message.IsKeyDown() && message.GetVirtualKey() == VK_TAB) || message.IsChar('\t');
}

CComboEdit::ShortcutResult CComboBox::HandleEditShortcut(const CKeyboardMessage& message) {
    using Result = CComboEdit::ShortcutResult;
    if (IsEditable() && edit_->RunEditKey(message)) {
        return Result::kHandled;
    }
    // While the list is open, Return and Escape are left to it.
    if (!message.IsKeyChar() || GetOpenList() != nullptr) {
        return Result::kNotHandled;
    }
    // Return commits before it sends the command, and no command follows a refused commit.
    const bool passOn = message.IsReturnKey() ? EditCommitted() && !SendCommand() : message.IsEscapeKey();
    return passOn ? Result::kHandledAndPassOn : Result::kNotHandled;
}

}  // namespace Welkin

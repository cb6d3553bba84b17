// A list sheet's clicks, hot row, context menus, cursors and keys.
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/views/interaction/CMenu.h"
#include "welkin/views/interaction/StandardCursors.h"
#include "welkin/views/sheets/CListSheet.h"

namespace Welkin {

namespace {

// In view units; keeps the menu's first item from under the pointer.
constexpr double kMenuOffset = 4.0;

}  // namespace

// Answers nothing while the root is missing or collapsed, and does not make one. The top of the
// content is passed along so that scrolled rows are hit where they are drawn.
std::optional<SlotHit> CListSheet::SlotAtPoint(CDoublePoint point) {
    return ShowsRows() ? root_->HitTestChildren(point, GetContentRect().top) : std::nullopt;
}

// Rows get points relative to the left of the content and to their own top. With the content at 10
// and the row's top at 60, the point 30, 75 becomes 20, 15.
CDoublePoint CListSheet::GetOffset(const SlotHit& hit, CDoublePoint point) const {
    return {point.x - GetContentRect().left, point.y - hit.top};
}

void CListSheet::LeftMouseDown(const CMouseEvent& event) {
    if (RespondsToUser()) {
        const std::optional<SlotHit> hit = SlotAtPoint(event.position);
        // The row is stored before its Click runs. If the click deletes the row, SlotRemoved can
        // then clear the pointer, and LeftMultiClick has nothing stale to compare with.
        pressed_ = hit ? hit->slot : nullptr;
        hit ? pressed_->Click(*this, event, GetOffset(*hit, event.position)) : ClickOutsideSlots(event);
    }
}

void CListSheet::ClickSlot(CListSheetSlot& slot, const CMouseEvent&, CDoublePoint) {
    SelectSlot(&slot, /*now=*/true);
}

// Both clicks must fall on the same row. Otherwise the count starts again, but the new row is
// already stored, so the next click on it can pair with this one.
bool CListSheet::LeftMultiClick(const CMouseEvent& event, std::uint32_t clickCount) {
    const std::optional<SlotHit> hit = RespondsToUser() ? SlotAtPoint(event.position) : std::nullopt;
    const CListSheetSlot* pressedBefore = std::exchange(pressed_, hit ? hit->slot : nullptr);
    if (!hit) {
        return false;
    }
    if (pressed_ == pressedBefore) {
        return pressed_->MultiClick(*this, event, clickCount, GetOffset(*hit, event.position));
    }
    ResetClickCount();
    return false;
}

// Toggles a node on the second click and on each further one it is called for, so a count of 3
// toggles it back. Answers false for a row that is no node, which leaves the click unhandled.
bool CListSheet::MultiClickSlot(CListSheetSlot& slot, const CMouseEvent&, std::uint32_t clickCount, CDoublePoint) {
    CListSheetNode* node = clickCount >= 2 ? slot.AsNode() : nullptr;
    if (node != nullptr) {
        SetExpanded(*node, !node->IsExpanded(), /*now=*/true);
    }
    return node != nullptr;
}

void CListSheet::RightMouseDown(const CMouseEvent& event) {
    // A right click ends the run of left clicks, even while the sheet does not respond.
    pressed_ = nullptr;
    if (RespondsToUser()) {
        const std::optional<SlotHit> hit = SlotAtPoint(event.position);
        hit ? hit->slot->RightClick(*this, event, GetOffset(*hit, event.position)) : RightClickOutsideSlots(event);
    }
}

void CListSheet::RightClickSlot(CListSheetSlot& slot, const CMouseEvent& event, CDoublePoint offset) {
    // The menu is asked of the row, which may supply its own, and the click in its place goes to
    // the row as well, so an override of either takes effect.
    const SlotMenu found = slot.GetContextMenu(*this);
    if (found.menu == nullptr) {
        slot.Click(*this, event, offset);
        return;
    }
    // Selecting comes before the menu opens, so that its commands act on this row.
    if (found.selectFirst) {
        SelectSlot(&slot, /*now=*/true);
    }
    PopUpContextMenu(event, *found.menu, &slot);
}

void CListSheet::RightClickOutsideSlots(const CMouseEvent& event) {
    CMenu* menu = GetSheetContextMenu();
    menu != nullptr ? PopUpContextMenu(event, *menu, nullptr) : ClickOutsideSlots(event);
}

void CListSheet::AdjustMenuPosition(CListSheetSlot&, SlotMenuPosition& position) {
    position.point.x += kMenuOffset;
}

// Without a row there is nobody to adjust the position, so the sheet applies its own offset. The
// point is in view units until LocalToScreen turns it into a place on the screen.
void CListSheet::PopUpContextMenu(const CMouseEvent& event, CMenu& menu, CListSheetSlot* slot) {
    SlotMenuPosition position{event.position};
    if (slot != nullptr) {
        slot->AdjustMenuPosition(*this, position);
    } else {
        position.point.x += kMenuOffset;
    }
    const CMouseEvent onScreen = EventAt(event, LocalToScreen(position.point));

    // A command may delete the row while the menu is open, and `slot` would then dangle.
    // SlotRemoved clears menuSlot_ in that case, so what is still there after PopUp is the row if
    // it lives, or null. The parameter is not used again after PopUp.
    CListSheetSlot* survivor = nullptr;
    {
        // Runs when the scope is left, by an exception too, so that no row keeps the open menu and
        // goes on getting its messages.
        const ScopeExit closed([&] { survivor = std::exchange(menuSlot_, nullptr); });
        // Set before the row is invalidated, because it may be drawn at once and should then show
        // that its menu is open.
        menuSlot_ = slot;
        if (slot != nullptr) {
            slot->InvalidateRow(/*now=*/true);
        }
        menu.PopUp(this, onScreen, position.fraction.x, position.fraction.y);
    }
    if (survivor != nullptr) {
        survivor->InvalidateRow(/*now=*/true);
    }
}

// A row is hot only while the pointer is over a part that it names. Over the rest of the row, or
// while the sheet does not respond, the hot row is cleared and the part is 0.
void CListSheet::UpdateHotSlot(CDoublePoint point) {
    const std::optional<SlotHit> hit = RespondsToUser() ? SlotAtPoint(point) : std::nullopt;
    const std::optional<std::uint32_t> part = hit ? hit->slot->HitTestPart(GetOffset(*hit, point)) : std::nullopt;
    SetHotSlot(part ? hit->slot : nullptr, part.value_or(0), /*now=*/true);
}

void CListSheet::SetHotSlot(CListSheetSlot* slot, std::uint32_t part, bool now) {
    if (slot == hot_ && part == hotPart_) {
        return;
    }
    // Row and part are both stored before anything is redrawn, since with `now` a row may be drawn
    // inside these calls and ask the sheet for them.
    hotPart_ = part;
    // When just the part has changed, the row is left to the call below and is not redrawn twice.
    if (CListSheetSlot* previous = std::exchange(hot_, slot); previous != nullptr && previous != slot) {
        InvalidateSlot(*previous, now);
    }
    if (hot_ != nullptr) {
        InvalidateSlot(*hot_, now);
    }
}

// Unlike the clicks, this does not ask whether the sheet responds to the user.
void CListSheet::AdjustCursor(const CPointerEvent& event) {
    const std::optional<SlotHit> hit = SlotAtPoint(event.position);
    hit ? hit->slot->AdjustCursor(*this, event, GetOffset(*hit, event.position)) : AdjustOutsideCursor(event);
}

void CListSheet::AdjustDragCursor(const CPointerEvent& event) {
    const std::optional<SlotHit> hit = SlotAtPoint(event.position);
    hit ? hit->slot->AdjustContextCursor(*this, event, GetOffset(*hit, event.position))
        : AdjustOutsideContextCursor(event);
}

void CListSheet::AdjustSlotCursor(CListSheetSlot&, const CPointerEvent&, CDoublePoint) {
    GetArrowCursor().Set();
}

// The drag cursor shows where a context menu would open. A row without one gets its own plain
// cursor, by way of the row and not of the sheet's default.
void CListSheet::AdjustSlotContextCursor(CListSheetSlot& slot, const CPointerEvent& event, CDoublePoint offset) {
    slot.GetContextMenu(*this).menu != nullptr ? GetCellDragCursor().Set() : slot.AdjustCursor(*this, event, offset);
}

void CListSheet::AdjustOutsideCursor(const CPointerEvent&) {
    GetArrowCursor().Set();
}

void CListSheet::AdjustOutsideContextCursor(const CPointerEvent& event) {
    GetSheetContextMenu() != nullptr ? GetCellDragCursor().Set() : AdjustOutsideCursor(event);
}

bool CListSheet::HandleKeyMessage(const CKeyboardMessage& message) {
    // Keys that move or expand the selection are used up here; CSheet sees just the others.
    return HandleNavigationKey(message) || CSheet::HandleKeyMessage(message);
}

// Answers true for a key it knows even if nothing could move, such as Down on the last row, so the
// key does not go on to CSheet.
bool CListSheet::HandleNavigationKey(const CKeyboardMessage& message) {
    if (message.IsKey(EKey::kDown)) {
        // Without a selection, Down starts at the first top row and Up at the last row shown.
        MoveSelectionTo(selected_ != nullptr ? selected_->GetNext() : GetRoot().GetChild(0));
    } else if (message.IsKey(EKey::kUp)) {
        MoveSelectionTo(selected_ != nullptr ? selected_->GetPrevious() : GetRoot().GetLastShown());
    } else if (message.IsKeyShortcut(EKey::kRight, CModifierKeys::kCommand)) {
        SetSelectionExpanded(true);
    } else if (message.IsKeyShortcut(EKey::kLeft, CModifierKeys::kCommand)) {
        SetSelectionExpanded(false);
    } else {
        return false;
    }
    return true;
}

void CListSheet::MoveSelectionTo(CListSheetSlot* slot) {
    // The root is a slot too, but has no row to select, so a step that ends there or nowhere
    // leaves the selection as it is.
    if (slot != nullptr && slot->AsRoot() == nullptr) {
        // Revealing also opens the ancestors and scrolls the row into view.
        RevealSlot(*slot, {.select = true});
    }
}

void CListSheet::SetSelectionExpanded(bool expanded) {
    CListSheetNode* node = selected_ != nullptr ? selected_->AsNode() : nullptr;
    // A node without children cannot be expanded from the keyboard, but collapsing needs no such
    // test.
    if (node != nullptr && (!expanded || node->HasChildren())) {
        SetExpanded(*node, expanded, /*now=*/false);
    }
}

}  // namespace Welkin

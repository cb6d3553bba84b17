/*
 * Shows the box's items as a column of cells and moves a highlight through them by mouse or key.
 * Each move selects the item in the box straight away and reports it, so the sheet remembers the
 * way back: `openingValue_` is the value at opening or at the last choice, `startItem_` the row
 * highlighted while the pointer is over nothing selectable, and `hotItem_` the current highlight.
 * ChooseHotItem makes the highlight final. Tracking that belongs to the opening press leaves that
 * step to the popup window.
 */
#include "welkin/assembled/CComboSheet.h"

#include "welkin/assembled/CComboBox.h"
#include "welkin/assembled/CComboPopdown.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/CViewTracker.h"

namespace Welkin {

namespace {

// No item gives kNoCell.
std::int32_t CellOf(std::uint32_t number) {
    // Converted before the subtraction, so that item 0 gives -1 and not a huge number.
    return static_cast<std::int32_t>(number) - 1;
}

std::uint32_t NumberOf(std::int32_t cell) {
    return static_cast<std::uint32_t>(cell + 1);
}

}  // namespace

CComboSheet::CComboSheet(CView* parent, const CDoubleRect& frame, CComboBox& box, CComboPopdown& popdown)
    : CCellSheet(parent,
                 {.frame = frame,
                  .options = kView_Target | kView_Bullseye,
                  .binding = kBind_LimitTopLeft | kBind_YScrollable | kBind_Sizeable,
                  .id = kComboPopdownSheet},
                 {.options = kCellSheet_OneDimension, .cellSize = box.GetEditRect().Size()}),
      box_(box),
      popdown_(popdown),
      openingValue_(box.GetValue()),
      startItem_(openingValue_),
      hotItem_(openingValue_) {}

std::int32_t CComboSheet::CreateItems() {
    return static_cast<std::int32_t>(box_.CountItems());
}

void CComboSheet::FinishCreate() {
    CCellSheet::FinishCreate();
    ScrollCellIntoView(CellOf(box_.GetValue()));
}

void CComboSheet::DrawCell(const CellPlace& cell, SheetDrawing& drawing, bool) {
    const CPaintState& white = GetDrawTools()->GetWhitePaint();
    if (CComboBoxItem* item = box_.GetItemByNumber(NumberOf(cell.index))) {
        item->Draw(drawing.port, {cell.rect, white, this, item == box_.GetSelectedItem()});
    } else {
        drawing.port.FillRect(cell.rect, white);
    }
    drawing.remaining = drawing.remaining - CRegion(cell.rect);
}

void CComboSheet::Highlight(std::uint32_t number) {
    // Selected first, because DrawCell highlights whatever the box has selected. Going from item 2
    // to 5 then invalidates cells 1 and 4.
    box_.SelectItem(number, /*redraw=*/true);
    InvalidateCell(CellOf(std::exchange(hotItem_, number)), false);
    InvalidateCell(CellOf(number), false);
}

void CComboSheet::SetHotItem(std::uint32_t number, HotItemChange change) {
    const std::uint32_t previous = hotItem_;
    if (number != previous) {
        Highlight(number);
    }
    if (change.scroll) {
        ScrollCellIntoView(CellOf(number));
    }
    box_.SendValueMessage({.start = openingValue_,
                           .previous = previous,
                           .value = number,
                           .interim = change.tracking,
                           .post = change.post});
    if (IsVisible()) {
        UpdateVisible();
    }
}

void CComboSheet::ChooseHotItem() {
    // With an opening value of 1 and item 3 highlighted this reports 1 to 3 and keeps 3 as the
    // opening value, so a second call reports nothing.
    const std::uint32_t previous = std::exchange(openingValue_, hotItem_);
    box_.SendValueMessage({.start = previous, .previous = previous, .value = hotItem_});
}

void CComboSheet::LeftMouseDown(const CMouseEvent& event) {
    if (RespondsToUser()) {
        CViewTracker(this, kTrack_ScrollY | kTrack_Keys).Track(event);
    }
}

bool CComboSheet::IsOutsideBounds(CDoublePoint point) const {
    // The opening press starts on the box, outside the sheet, and must not count as having left
    // it.
    return hasBeenInside_ && !GetBounds().Contains(point);
}

bool CComboSheet::TrackStarted(CViewTracker& tracker) {
    startItem_ = hotItem_ = box_.GetValue();
    hasBeenInside_ = false;
    TrackTo(tracker.GetStart().position);
    return true;
}

bool CComboSheet::TrackMoved(CViewTracker& tracker, bool, bool) {
    TrackTo(tracker.GetCurrent().position);
    return true;
}

void CComboSheet::TrackTo(CDoublePoint point) {
    hasBeenInside_ = hasBeenInside_ || GetBounds().Contains(point);
    const std::optional<CellHit> hit = hasBeenInside_ ? CellAtPoint(point) : std::nullopt;
    const std::uint32_t under = hit ? NumberOf(hit->index) : 0;
    // With item 2 as the start, a pointer over a row that cannot be selected puts the highlight
    // back on 2.
    SetHotItem(box_.IsItemSelectable(under) ? under : startItem_, {.post = false, .scroll = false});
}

bool CComboSheet::TrackKey(CViewTracker&, const CKeyboardMessage& message) {
    // Escape is the only key carried out while the mouse is tracked, and the only one answered
    // with false.
    return !(message.IsEscapeKey() && HandleListKey(message));
}

void CComboSheet::TrackEnded(CViewTracker&, bool cancelled) {
    if (cancelled) {
        CancelHotItem();
    }
    // A click that never reached the sheet leaves the list open.
    if (hasBeenInside_) {
        popdown_.SetCloseRequested(true);
    }
    // During the opening press PopUp decides. Choosing here would overwrite the opening value, to
    // which it returns after a quick click.
    if (!popdown_.IsOpeningPressHeld()) {
        ChooseHotItem();
    }
}

bool CComboSheet::HandleKey(const CKeyboardMessage& message) {
    return (IsVisible() && RespondsToUser() && (HandleListKey(message) || box_.HandleKey(message))) ||
           CView::HandleKey(message);
}

bool CComboSheet::HandleListKey(const CKeyboardMessage& message) {
    if (message.IsReturnKey() || message.IsEscapeKey()) {
        message.IsReturnKey() ? ChooseHotItem() : CancelHotItem();
        popdown_.SetCloseRequested(true);
        return true;
    }
    const std::optional<std::uint32_t> destination = FindDestination(message);
    // An empty optional compares less than any number and so fails too. A 0 means a list key with
    // nowhere to go, which still counts as handled.
    if (destination > 0U) {
        SetHotItem(*destination);
    }
    return destination.has_value();
}

std::optional<std::uint32_t> CComboSheet::FindDestination(const CKeyboardMessage& message) const {
    if (message.IsKey(EKey::kUp)) {
        return box_.FindNeighbour(hotItem_, SearchDirection::kBackward);
    }
    if (message.IsKey(EKey::kDown)) {
        return box_.FindNeighbour(hotItem_, SearchDirection::kForward);
    }
    if (message.IsKey(EKey::kHome)) {
        return box_.FindSelectableItem(1, SearchDirection::kForward);
    }
    if (message.IsKey(EKey::kEnd)) {
        return box_.FindSelectableItem(box_.CountItems(), SearchDirection::kBackward);
    }
    return std::nullopt;
}

}  // namespace Welkin

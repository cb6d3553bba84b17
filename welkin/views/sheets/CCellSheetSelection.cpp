// A cell sheet's selection, and how the keyboard moves it.
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/views/sheets/CCellSheet.h"

namespace Welkin {

namespace {

// Leaves out what lies beyond the mask.
SelectionMask WithRange(SelectionMask mask, std::int32_t first, std::int32_t last) {
    // A negative `first` is raised to 0 and the loop stops at the end of the mask: with five
    // cells, -2 to 1 marks cells 0 and 1. If `last` lies before `first`, nothing is marked.
    for (std::int32_t index = std::max(first, 0); index <= last && index < std::ssize(mask); ++index) {
        mask[static_cast<std::size_t>(index)] = true;
    }
    return mask;
}

}  // namespace

// Answers the outer ends of the selection, not a promise that all between them is selected: with
// cells 2, 5 and 6 selected, `first` is 2 and `last` is 6. Nothing selected gives no range. A cell
// without an item cannot hold a selection and is passed over.
std::optional<SelectionRange> CCellSheet::GetSelectionRange() const {
    std::optional<SelectionRange> range;
    for (std::int32_t index = 0; index < layout_.count; ++index) {
        if (const CCellSheetItem* item = GetItem(index); item != nullptr && item->IsSelected()) {
            const SelectionRange before = range.value_or(SelectionRange{.first = index});
            range = {.first = before.first, .last = index, .count = before.count + 1};
        }
    }
    return range;
}

// Has one entry for every cell, with false for a cell that has no item, so that an index into the
// sheet is also an index into the mask.
SelectionMask CCellSheet::GetSelectionMask() const {
    SelectionMask mask;
    for (std::int32_t index = 0; index < layout_.count; ++index) {
        const CCellSheetItem* item = GetItem(index);
        mask.push_back(item != nullptr && item->IsSelected());
    }
    return mask;
}

SelectionMask CCellSheet::MakeMask(std::int32_t first, std::int32_t last) const {
    return WithRange(SelectionMask(static_cast<std::size_t>(layout_.count)), first, last);
}

// The selection changes of this file all end here. It touches only the items whose state differs,
// gathers their visible frames into one region, and so redraws once and reports once however many
// cells change. It leaves focusCell_ alone: callers set that themselves, before the call.
bool CCellSheet::SetSelectionMask(const SelectionMask& mask, SelectionChange change) {
    bool changed = false;
    CRegion stale;
    for (std::int32_t index = 0; index < layout_.count; ++index) {
        // A mask shorter than the sheet deselects the cells beyond its end.
        const bool selected = index < std::ssize(mask) && mask[static_cast<std::size_t>(index)];
        if (CCellSheetItem* item = GetItem(index); item != nullptr && item->IsSelected() != selected) {
            item->SetSelected(selected);
            changed = true;
            stale = std::move(stale) | CRegion(GetVisibleCellFrame(index));
        }
    }
    if (changed) {
        RefreshRegion(stale, change.redraw);
        NotifySelection(change);
    }
    return changed;
}

void CCellSheet::NotifySelection(SelectionChange change) {
    // Nothing is sent for a change without a reason, or from a sheet that still has the default
    // ID.
    if (change.reason != EChangeKind::kNone && GetID() != CObjID()) {
        PassValueUp(CValueMessage(this, GetID(), change.reason));
    }
}

// The focus is dropped even if no cell was selected, in which case the answer is false.
bool CCellSheet::DeselectAll(SelectionChange change) {
    focusCell_ = kNoCell;
    return SetSelectionMask(SelectionMask(static_cast<std::size_t>(layout_.count)), change);
}

bool CCellSheet::SelectAll(SelectionChange change) {
    // The last cell takes the focus. In an empty sheet the range runs from 0 to -1, which marks
    // nothing.
    focusCell_ = layout_.count - 1;
    return SetSelectionMask(MakeMask(0, focusCell_), change);
}

bool CCellSheet::SelectRange(std::int32_t first, std::int32_t last, bool redraw) {
    return SetSelectionMask(MakeMask(first, last), {.redraw = redraw});
}

// Turns a click on a cell, with its modifiers, into a new mask. An index that is no cell clears
// the selection in a plain click, but changes nothing when extending or toggling.
bool CCellSheet::SelectCell(std::int32_t index, SelectionMode mode, SelectionChange change) {
    if (!IsCell(index)) {
        return !mode.extend && !mode.toggle && DeselectAll(change);
    }
    const std::optional<SelectionRange> range = GetSelectionRange();
    // The old focus is kept as the origin for extending, because focusCell_ already moves to the
    // new cell here.
    const std::int32_t origin = std::exchange(focusCell_, index);
    SelectionMask mask;
    // With nothing selected there is nothing to extend or toggle, so the cell is simply selected.
    if (!range || (!mode.extend && !mode.toggle)) {
        mask = MakeMask(index, index);
    } else if (!mode.toggle) {
        // With cells 3 to 6 selected, index 8 gives 3 to 8, index 4 gives 3 to 4, and index 1
        // gives 1 to 6. Gaps in the old selection are filled.
        mask = index >= range->first ? MakeMask(range->first, index) : MakeMask(index, range->last);
    } else if (mode.extend && IsCell(origin)) {
        // Adds all cells between the old focus and this one and keeps the rest: with the focus on
        // 2, index 5 adds 2 to 5.
        mask = WithRange(GetSelectionMask(), std::min(origin, index), std::max(origin, index));
    } else {
        mask = GetSelectionMask();
        // The element is a proxy that refers into the mask, so flipping it changes the mask
        // itself, although it is held by value.
        auto selected = mask[static_cast<std::size_t>(index)];
        selected.flip();
        // A cell that has just been deselected cannot be the origin of the next extension.
        focusCell_ = selected ? index : kNoCell;
    }
    return SetSelectionMask(mask, change);
}

void CCellSheet::SelectAndShow(std::int32_t index) {
    if (IsCell(index)) {
        focusCell_ = index;
        SelectRange(index, index);
        ScrollCellIntoView(index);
    }
}

// `step` answers the neighbour of a cell, or something that is no cell. `extendTo` changes the range for a focus that
// moves to its neighbour, and answers false to keep the focus where it is.
template <class Step, class Extend>
void CCellSheet::MoveSelection(Direction direction, bool extend, Step step, Extend extendTo) {
    // The arrow keys share this. Without a selection they start at one end of the sheet. Without
    // extending, the selection shrinks to one cell beside its leading end. When extending, one end
    // of the range follows the focus.
    const bool forward = direction == Direction::kForward;
    const std::optional<SelectionRange> before = GetSelectionRange();
    if (!before) {
        forward ? SelectFirst() : SelectLast();
        return;
    }
    if (!extend || !HasCellOption(kCellSheet_MultiSelect)) {
        // With cells 2 to 5 selected, Right goes on from 5 to 6 and Left from 2 to 1. At the edge
        // of the sheet the end cell itself stays selected.
        const std::int32_t end = forward ? before->last : before->first;
        SelectAndShow(IsCell(step(end)) ? step(end) : end);
        return;
    }
    SelectionRange range = *before;
    // `extendTo` must run before the focus moves, because it compares the old focus with the ends
    // of the range to learn which end to move.
    if (IsCell(focusCell_) && IsCell(step(focusCell_)) && extendTo(range, step(focusCell_))) {
        focusCell_ = step(focusCell_);
    }
    if (range.first != before->first || range.last != before->last) {
        SelectRange(range.first, range.last);
    }
    ScrollCellIntoView(forward ? range.last : range.first);
}

void CCellSheet::MoveRight(bool extend) {
    const auto next = [](std::int32_t index) { return index + 1; };
    MoveSelection(Direction::kForward, extend, next, [this](SelectionRange& range, std::int32_t target) {
        if (focusCell_ < range.first) {
            return false;
        }
        // With cells 3 to 6 selected, a focus on 3 gives 4 to 6, and a focus on 6 gives 3 to 7. A
        // single cell is both ends at once and must grow, so it moves `last`.
        const bool shrinks = focusCell_ == range.first && range.first != range.last;
        (shrinks ? range.first : range.last) = target;
        return true;
    });
}

void CCellSheet::MoveLeft(bool extend) {
    const auto previous = [](std::int32_t index) { return index - 1; };
    MoveSelection(Direction::kBackward, extend, previous, [this](SelectionRange& range, std::int32_t target) {
        if (focusCell_ < range.first) {
            return false;
        }
        (focusCell_ == range.first ? range.first : range.last) = target;
        return true;
    });
}

void CCellSheet::MoveUp(bool extend) {
    const auto above = [this](std::int32_t index) { return index - gridSize_.x; };
    MoveSelection(Direction::kBackward, extend, above, [this](SelectionRange& range, std::int32_t target) {
        // The range may turn over its fixed end. In four columns, cells 2 to 9 with the focus on 9
        // become 2 to 5. Cells 5 to 7 with the focus on 7 become 3 to 5: cell 5 was the first and
        // is now the last.
        if (target >= range.first) {
            range.last = target;
        } else {
            range.last = focusCell_ == range.last ? range.first : range.last;
            range.first = target;
        }
        return true;
    });
}

void CCellSheet::MoveDown(bool extend) {
    // Where the last row is too short to have a cell below, its last cell stands in.
    const auto below = [this](std::int32_t index) {
        const std::int32_t last = layout_.count - 1;
        // With four columns and ten cells, the cell below 7 would be 11, so it is 9. Cell 8 is in
        // the last row already and has none below.
        return GridFromCellIndex(index).y < GridFromCellIndex(last).y ? std::min(index + gridSize_.x, last) : kNoCell;
    };
    MoveSelection(Direction::kForward, extend, below, [this](SelectionRange& range, std::int32_t target) {
        // The mirror of MoveUp. In four columns, cells 5 to 7 with the focus on 5 become 7 to 9,
        // with 7 as the fixed end.
        if (target <= range.last) {
            range.first = target;
        } else {
            range.first = focusCell_ == range.first ? range.last : range.first;
            range.last = target;
        }
        return true;
    });
}

bool CCellSheet::HandleKeyMessage(const CKeyboardMessage& message) {
    const CModifierKeys keys = message.GetModifiers();
    // Shift is let through, as it extends the selection. With Control, Alt or Command, or while
    // text is being edited, the key goes straight to CSheet.
    const bool navigates = IsVisible() && RespondsToUser() && !IsEditing() &&
                           !keys.HasAny(CModifierKeys::kControl | CModifierKeys::kAlt | CModifierKeys::kCommand);
    return (navigates && HandleNavigationKey(message)) || CSheet::HandleKeyMessage(message);
}

bool CCellSheet::HandleNavigationKey(const CKeyboardMessage& message) {
    const bool shift = message.GetModifiers().HasShift();
    if (message.IsKey(EKey::kRight)) {
        MoveRight(shift);
    } else if (message.IsKey(EKey::kLeft)) {
        MoveLeft(shift);
    } else if (message.IsKey(EKey::kDown)) {
        MoveDown(shift);
    } else if (message.IsKey(EKey::kUp)) {
        MoveUp(shift);
    } else if (!shift && message.IsKey(EKey::kHome)) {
        SelectFirst();
    } else if (!shift && message.IsKey(EKey::kEnd)) {
        SelectLast();
    } else {
        return false;
    }
    return true;
}

}  // namespace Welkin

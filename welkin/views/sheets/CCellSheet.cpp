// A cell sheet's items, its changes of layout, and its drawing.
#include "welkin/views/sheets/CCellSheet.h"

#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/layout/attributes/ViewAttributes.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {

namespace {

// The options that SetCellLayout lets a caller change; the others stay as they were at
// construction.
constexpr std::uint32_t kShapeOptions =
    kCellSheet_FlowRight | kCellSheet_OneDimension | kCellSheet_SizeVariable | kCellSheet_VariableResizes;
constexpr CColor kExtraRegionColor = 0xFF0000;

CellLayout ReadCellLayout(const UlxGeneratorContext& context) {
    return {.options = ReadCellOptions(context),
            .insets = ReadFrameSize(context),
            .cellSize = ReadCellSize(context),
            .spacing = ReadCellSpacing(context),
            .count = ReadCellCountTotal(context)};
}

// Runs before a layout is stored or compared, so a count of -3 is the same as 0 and causes no new
// layout by itself.
CellLayout WithoutNegatives(const CellLayout& layout) {
    const auto raised = [](CDoublePoint size) { return CDoublePoint(std::max(size.x, 0.0), std::max(size.y, 0.0)); };
    return {.options = layout.options,
            .insets = LargerSides(layout.insets, {}),
            .cellSize = raised(layout.cellSize),
            .spacing = raised(layout.spacing),
            .count = std::max(layout.count, 0)};
}

// The type comes from the field alone; type_identity_t keeps `value` out of the deduction, so a
// value that merely converts to it will do.
template <class T>
CellLayout With(CellLayout layout, T CellLayout::*field, std::type_identity_t<T> value) {
    layout.*field = value;
    return layout;
}

}  // namespace

CCellSheet::CCellSheet(CView* parent, UlxGeneratorContext& context)
    : CCellSheet(parent, context, ReadSheetSetup(parent, context), ReadCellLayout(context)) {}

CCellSheet::CCellSheet(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup, const CellLayout& layout)
    : CSheet(parent, context, setup), layout_(WithoutNegatives(layout)) {
    // The call names the class because no subclass part exists yet. The constructor makes no
    // items: cells that the layout counts are drawn by DrawCell until there are some.
    CCellSheet::Relayout({.resetPosition = true});
}

CCellSheet::CCellSheet(CView* parent, const ViewSetup& setup, const CellLayout& layout)
    : CSheet(parent, setup), layout_(WithoutNegatives(layout)) {
    CCellSheet::Relayout({.resetPosition = true});
}

CCellSheet::~CCellSheet() {
    CCellSheet::Dispose();
}

// The items go while the sheet is still whole. A second run finds none left and reports no
// removals.
void CCellSheet::Dispose() {
    DeleteAllItems();
    CSheet::Dispose();
}

// Null means either an index out of range or a cell without an item.
CCellSheetItem* CCellSheet::GetItem(std::int32_t index) const {
    return index >= 0 && index < std::ssize(items_) ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

std::int32_t CCellSheet::IndexOfItem(const CCellSheetItem* item) const {
    const auto found = std::ranges::find(items_, item, [](const auto& owned) { return owned.get(); });
    // The list may hold empty slots, so without the null test a null item would be found at the
    // first of them.
    return item != nullptr && found != items_.end() ? static_cast<std::int32_t>(found - items_.begin()) : kNoCell;
}

// Reports all removals while every item still exists, and only then destroys them, last to first.
// Each is taken off the list before its destructor runs, so the list never holds an item that is
// being destroyed.
void CCellSheet::DeleteAllItems() {
    for (const auto& item : items_) {
        if (item) {
            ItemRemoved(*item);
        }
    }
    while (!items_.empty()) {
        const std::unique_ptr<CCellSheetItem> last = std::move(items_.back());
        items_.pop_back();
    }
}

void CCellSheet::InvalidateItemSizes() {
    for (const auto& item : items_) {
        if (item) {
            item->InvalidateSize();
        }
    }
}

void CCellSheet::ClearCells(bool redraw) {
    DiscardItems();
    SetCellCount(0);
    RefreshVisible(redraw);
}

// CreateItems runs as an argument, so the new items are there when the layout that needs their
// number begins.
void CCellSheet::ReloadCells(bool redraw) {
    DiscardItems();
    // As many items as before may still differ in size.
    SetCellCount(CreateItems(), 0, {.force = HasVariableSizes()});
    RefreshVisible(redraw);
}

// The pointer state and the selection are cleared first, while the items they may refer to still
// exist.
void CCellSheet::DiscardItems() {
    ForgetPointerState();
    DeselectAll({.reason = EChangeKind::kNone});
    DeleteAllItems();
}

void CCellSheet::ForgetPointerState() {
    hotCell_ = lastPressedCell_ = kNoCell;
    hotPart_ = 0;
}

// The funnel for the setters below. Negative values are raised to zero and options outside
// kShapeOptions are ignored before the comparison, so a call that differs in nothing else causes
// no layout unless forced.
void CCellSheet::SetCellLayout(const CellLayout& layout, LayoutUpdate update) {
    CellLayout next = WithoutNegatives(layout);
    next.options = (layout_.options & ~kShapeOptions) | (layout.options & kShapeOptions);
    if (update.force || next != layout_) {
        layout_ = next;
        Relayout(update);
    }
}

void CCellSheet::SetCellSize(CDoublePoint size, LayoutUpdate update) {
    SetCellLayout(With(layout_, &CellLayout::cellSize, size), update);
}

void CCellSheet::SetCellSpacing(CDoublePoint spacing, LayoutUpdate update) {
    SetCellLayout(With(layout_, &CellLayout::spacing, spacing), update);
}

void CCellSheet::SetCellInsets(const CDoubleRect& insets, LayoutUpdate update) {
    SetCellLayout(With(layout_, &CellLayout::insets, insets), update);
}

void CCellSheet::SetFlowRight(bool flowRight, LayoutUpdate update) {
    const std::uint32_t options = (layout_.options & ~kCellSheet_FlowRight) | (flowRight ? kCellSheet_FlowRight : 0);
    SetCellLayout(With(layout_, &CellLayout::options, options), update);
}

void CCellSheet::SetCellCount(std::int32_t count, std::int32_t firstChanged, LayoutUpdate update) {
    // Judged by the layout still in force, before the new count is stored. A change wholly out of
    // sight is laid out without invalidating the view.
    update.invalidate = update.invalidate && ReachesIntoSight(firstChanged);
    SetCellLayout(With(layout_, &CellLayout::count, count), update);
}

// An equal count needs no new layout, just a repaint if the changed cells can be seen.
void CCellSheet::ChangeCellCount(std::int32_t count, std::int32_t firstChanged, bool redraw) {
    if (count != layout_.count) {
        SetCellCount(count, firstChanged, {.redraw = redraw, .force = true});
    } else if (ReachesIntoSight(firstChanged)) {
        RefreshVisible(redraw);
    }
}

// A cell that is appended where the bounds still have room comes into sight too.
bool CCellSheet::ReachesIntoSight(std::int32_t firstChanged) const {
    const std::optional<CellRange> inSight = GetCellRange(GetBounds());
    // Without a range of cells in sight there is nothing to judge by, so the change counts as
    // visible.
    if (!inSight) {
        return true;
    }
    const std::int32_t lastInSight = CellIndexFromGrid(inSight->last);
    // With 100 cells and cell 19 the last in sight, a change from 20 on is out of sight. With 10
    // cells and cell 9 the last in sight, a change from 10 on is an append and counts as visible.
    return firstChanged <= lastInSight || (lastInSight >= layout_.count - 1 && firstChanged <= layout_.count);
}

// The order matters: stale item sizes are dropped before the grid is laid out, and the content
// rectangle is calculated from the finished grid. The scroll position is noted in between, to tell
// afterwards whether the new extent has moved the view.
void CCellSheet::Relayout(LayoutUpdate update) {
    if (HasCellOption(kCellSheet_SizeVariable) && HasCellOption(kCellSheet_VariableResizes)) {
        InvalidateItemSizes();
    }
    LayoutGrid();
    const CDoublePoint position = GetScrollPosition();
    if (update.resetPosition) {
        SetContentRectAndPosition(CalcImageRect(), {}, update.invalidate);
    } else {
        SetContentRect(CalcImageRect(), update.invalidate);
    }
    // Losing cells beyond those in sight can still pull the view back.
    if (!update.invalidate && GetScrollPosition() != position) {
        RefreshVisible(false);
    }
    // After a new layout the remembered indices may belong to other places or to no cell at all.
    ForgetPointerState();
    if (update.invalidate && update.redraw && IsVisible()) {
        Update();
    }
}

// The base takes the new size first, so that the layout works with the new bounds.
void CCellSheet::ResizeBy(const CDoubleRect& delta) {
    CSheet::ResizeBy(delta);
    Relayout();
}

// Empty for a cell that is scrolled out of sight.
CDoubleRect CCellSheet::GetVisibleCellFrame(std::int32_t index) const {
    return GetCellPlace(index).frame.Intersection(GetBounds());
}

void CCellSheet::InvalidateCell(std::int32_t index, bool redraw) {
    if (IsCell(index)) {
        RefreshRegion(CRegion(GetVisibleCellFrame(index)), redraw);
    }
}

void CCellSheet::ScrollCellIntoView(std::int32_t index, bool edge) {
    // Without a valid grid the cell's place cannot be relied on, and the request is dropped.
    if (IsCell(index) && gridValid_) {
        const CDoubleRect frame = GetCellPlace(index).frame;
        edge ? ScrollRectEdgeIntoView(frame, /*partial=*/true) : ScrollRectIntoView(frame);
    }
}

// Cells paint first, take what they have painted out of `remaining`, and note the regions they
// want filled afterwards. The fills then paint just what is left of those claims, so they do not
// cover a cell's own drawing. Where claims overlap, the extra region wins over the frames, and the
// background gets the rest.
void CCellSheet::DrawContent(const CDrawArea& area) {
    SheetDrawing drawing{area.GetPort(), area.GetRegion()};
    if (const std::optional<CellRange> range = GetCellRange(area.GetBounds())) {
        DrawCells(*range, drawing);
    }
    const auto fill = [&](const CRegion& claimed, void (CCellSheet::*paint)(CSystemPort&, const CRegion&)) {
        const CRegion part = claimed & drawing.remaining;
        if (!part.IsEmpty()) {
            (this->*paint)(drawing.port, part);
            drawing.remaining = drawing.remaining - part;
        }
    };
    fill(drawing.extraRegion, &CCellSheet::FillExtraRegion);
    fill(drawing.frameRegion, &CCellSheet::FillFrameRegion);
    fill(drawing.remaining, &CCellSheet::EraseCell);
}

void CCellSheet::DrawCells(const CellRange& range, SheetDrawing& drawing) {
    for (std::int32_t row = range.first.y; row <= range.last.y; ++row) {
        for (std::int32_t column = range.first.x; column <= range.last.x; ++column) {
            const std::int32_t index = CellIndexFromGrid({column, row});
            if (!IsCell(index)) {
                return;
            }
            CCellSheetItem* item = GetItem(index);
            const CellPlace cell = GetCellPlace(index);
            // An item draws itself; the hot state is passed on only for a cell without one.
            item != nullptr ? item->Draw(cell, drawing) : DrawCell(cell, drawing, index == hotCell_);
        }
    }
}

// Claims the whole frame although the cell lies in it: the cell's rectangle has already left
// `remaining`, so the later fill reaches only the part around it.
void CCellSheet::DrawCell(const CellPlace& cell, SheetDrawing& drawing, bool) {
    const CRegion region(cell.rect);
    drawing.port.EraseRegionWithPaint(region, GetBackgroundPaint().paint);
    drawing.remaining = drawing.remaining - region;
    drawing.frameRegion = drawing.frameRegion | CRegion(cell.frame);
}

void CCellSheet::HiliteCell(CSystemPort& port, const CDoubleRect& rect) {
    port.FillBorder(rect, {1, 1, 1, 1}, CPaintState(kBlackColor), BorderFill::kWholeRing);
}

void CCellSheet::EraseCellFrame(CSystemPort& port, const CellPlace& cell) {
    port.FillRect(cell.frame, GetBackgroundPaint().paint);
}

// Gets from DrawContent the part of the claimed frames that is still unpainted.
void CCellSheet::FillFrameRegion(CSystemPort& port, const CRegion& region) {
    port.FillRegion(region, CPaintState(kBlackColor));
}

void CCellSheet::FillExtraRegion(CSystemPort& port, const CRegion& region) {
    port.FillRegion(region, CPaintState(kExtraRegionColor));
}

// Called last by DrawContent, for whatever neither the cells nor the two fills before it have
// painted.
void CCellSheet::EraseCell(CSystemPort& port, const CRegion& region) {
    port.FillRegion(region, GetBackgroundPaint().paint);
}

}  // namespace Welkin

// Where the cells of a cell sheet lie.
#include <cmath>
#include <limits>

#include "welkin/views/core/ViewAxis.h"
#include "welkin/views/panes/RectGeometry.h"
#include "welkin/views/sheets/CCellSheet.h"

namespace Welkin {

namespace {

// Bounds the lane count before it becomes an integer, as a tiny cell size in a wide room could
// exceed the range.
constexpr double kMostCellsAcross = std::numeric_limits<std::int32_t>::max();

CDoublePoint Truncated(CDoublePoint size) {
    return {std::trunc(size.x), std::trunc(size.y)};
}

// The columns, or the rows, of equal cells. Offsets count from the start of the first cell.
struct Lanes {
    double length;
    double spacing;
    double count;

    // Counts the spacing before the first lane and after the last as part of the lanes. With
    // length 20, spacing 4 and 3 lanes, it takes offsets from -4 up to but not including 72.
    [[nodiscard]] bool Meet(Span span) const { return span.high >= -spacing && span.low < (length + spacing) * count; }
    // An offset outside the lanes yields the first or last one, so callers ask Meet first. With
    // length 20 and spacing 4, offset 50 gives 50 / 24 = 2.08, hence lane 2. The count must be at
    // least 1, or the clamp bounds are reversed; a valid grid ensures that.
    [[nodiscard]] double At(double offset) const {
        return std::trunc(std::clamp(offset / (length + spacing), 0.0, count - 1));
    }
};

Lanes GetLanes(const CCellSheet& sheet, const ViewAxis& axis) {
    return {.length = sheet.GetAvailableCellSize().*axis.coordinate,
            .spacing = sheet.GetCellLayout().spacing.*axis.coordinate,
            .count = CDoublePoint(sheet.GetGridSize()).*axis.coordinate};
}

CDoublePoint GetFirstCellCorner(const CCellSheet& sheet) {
    return sheet.GetContentRect().TopLeft() + sheet.GetCellLayout().insets.TopLeft();
}

// Adds the full spacing on each side, so the frames of neighbours overlap in the gap between them.
// An empty cell stays empty instead of gaining an area made of spacing alone.
CDoubleRect WithSpacing(const CDoubleRect& cell, CDoublePoint spacing) {
    return cell.IsEmpty() ? cell : cell.InsetBy(-spacing.x, -spacing.y);
}

}  // namespace

const ViewAxis& CCellSheet::GetGrowingAxis() const {
    return HasCellOption(kCellSheet_FlowRight) ? kViewAxes.front() : kViewAxes.back();
}

const ViewAxis& CCellSheet::GetCrossAxis() const {
    return HasCellOption(kCellSheet_FlowRight) ? kViewAxes.back() : kViewAxes.front();
}

bool CCellSheet::HasVariableSizes() const {
    return HasCellOption(kCellSheet_OneDimension) && HasCellOption(kCellSheet_SizeVariable);
}

// Negative when the insets exceed the bounds, so callers must clamp it where that matters.
CDoublePoint CCellSheet::GetRoomForCells() const {
    return GetBounds().Size() - SumOfSides(layout_.insets);
}

CDoublePoint CCellSheet::GetAvailableCellSize() const {
    const auto across = GetCrossAxis().coordinate;
    const double room = GetRoomForCells().*across;
    const double lanes = CDoublePoint(gridSize_).*across;
    CDoublePoint size = layout_.cellSize;
    if (HasCellOption(kCellSheet_OneDimension)) {
        // This branch must not depend on gridSize_, because LayoutGrid calls it for a strip before
        // the grid size is set.
        size.*across = std::max(room, size.*across);
    } else if (HasCellOption(kCellSheet_FillEmpty) && lanes > 0) {
        // The last lane has no spacing after it. With room 100, size 20, spacing 4 and 4 lanes, 92
        // is used, and the spare 8 widens each lane by 2 to 22.
        const double used = (size.*across + layout_.spacing.*across) * lanes - layout_.spacing.*across;
        size.*across += std::max(room - used, 0.0) / lanes;
    }
    return size;
}

void CCellSheet::LayoutGrid() {
    const auto across = GetCrossAxis().coordinate;
    const bool strip = HasCellOption(kCellSheet_OneDimension);
    // Outside a strip the plain cell size is used, since the stretched one depends on the lane
    // count that is worked out here.
    const CDoublePoint size = strip ? GetAvailableCellSize() : layout_.cellSize;
    CDoublePoint grid;
    if (strip || size.*across > 0) {
        const double spacing = layout_.spacing.*across;
        // The room gets one extra spacing because n lanes have only n - 1 gaps. Room 100, size 20
        // and spacing 4 give 104 / 24 = 4.33, hence 4 lanes; 10 cells then need 3 lanes along the
        // growing axis. At least one lane remains, however small the room.
        const double lanes = strip ? 1.0 : (GetRoomForCells().*across + spacing) / (size.*across + spacing);
        grid.*across = std::trunc(std::clamp(lanes, 1.0, kMostCellsAcross));
        grid.*GetGrowingAxis().coordinate = std::ceil(layout_.count / grid.*across);
    }
    gridSize_ = CIntPoint(grid);
    gridValid_ = layout_.count > 0 && size.x > 0 && size.y > 0;
}

// The extent counts whole units of the cell size, although the cells are placed by the exact one.
CDoubleRect CCellSheet::CalcImageRect() const {
    if (!gridValid_) {
        return {};
    }
    const CDoublePoint cellSize = Truncated(GetAvailableCellSize());
    CDoublePoint extent = MultiplyAxes(cellSize + layout_.spacing, CDoublePoint(gridSize_));
    if (HasVariableSizes()) {
        // The offset just past the last cell includes its trailing spacing, like the product
        // above, so the subtraction below suits both cases.
        extent.*GetGrowingAxis().coordinate = GetVariableOffset(layout_.count, cellSize);
    }
    return CDoubleRect::FromOriginAndSize({}, extent - layout_.spacing + SumOfSides(layout_.insets));
}

double CCellSheet::GetVariableLength(std::int32_t index, CDoublePoint usualSize) const {
    CCellSheetItem* item = GetItem(index);
    return (item != nullptr ? item->GetSize() : usualSize).*GetGrowingAxis().coordinate;
}

// Walks all earlier cells, so the cost grows with the index. Lengths 30 and 10 with spacing 4 put
// cell 2 at 34 + 14 = 48. An index equal to the count gives the whole length plus one spacing.
double CCellSheet::GetVariableOffset(std::int32_t index, CDoublePoint usualSize) const {
    double offset = 0.0;
    for (std::int32_t before = 0; before < index; ++before) {
        offset += GetVariableLength(before, usualSize) + layout_.spacing.*GetGrowingAxis().coordinate;
    }
    return offset;
}

std::int32_t CCellSheet::FindVariableCell(double offset, double reach) const {
    const CDoublePoint usualSize = GetAvailableCellSize();
    double start = 0.0;
    for (std::int32_t index = 0; index < layout_.count; ++index) {
        const double end = start + GetVariableLength(index, usualSize);
        // With spacing 4 and a reach of 2, a first cell of length 30 takes offsets below 32; from
        // there on the next cell, which starts at 34, is chosen. A negative offset finds cell 0,
        // so callers check the area themselves.
        if (end + reach > offset) {
            return index;
        }
        start = end + layout_.spacing.*GetGrowingAxis().coordinate;
    }
    return layout_.count;
}

CIntPoint CCellSheet::GridFromCellIndex(std::int32_t index) const {
    // The column count is zero before the first layout, and also when a grid that flows right has
    // no cells; the test avoids dividing by it.
    return gridSize_.x > 0 ? CIntPoint(index % gridSize_.x, index / gridSize_.x) : CIntPoint();
}

CDoubleRect CCellSheet::GetCellArea() const {
    return GetGridRect().IsEmpty() ? GetGridRect() : InsetBySides(GetGridRect(), layout_.insets);
}

CDoubleRect CCellSheet::GetCellRect(CIntPoint cell) const {
    if (!gridValid_) {
        return {};
    }
    CDoublePoint size = GetAvailableCellSize();
    CDoublePoint offset = MultiplyAxes(size + layout_.spacing, CDoublePoint(cell));
    if (HasVariableSizes()) {
        const auto along = GetGrowingAxis().coordinate;
        const std::int32_t index = CellIndexFromGrid(cell);
        // The offset must be taken before the size changes, because the usual size still stands in
        // for earlier cells without an item.
        offset.*along = GetVariableOffset(index, size);
        size.*along = GetVariableLength(index, size);
    }
    return CDoubleRect::FromOriginAndSize(GetFirstCellCorner(*this) + offset, size);
}

CDoubleRect CCellSheet::GetCellFrameRect(CIntPoint cell) const {
    return WithSpacing(GetCellRect(cell), layout_.spacing);
}

CellPlace CCellSheet::GetCellPlace(std::int32_t index) const {
    const CDoubleRect rect = GetCellRect(GridFromCellIndex(index));
    return {.index = index, .rect = rect, .frame = WithSpacing(rect, layout_.spacing)};
}

std::optional<CellHit> CCellSheet::CellAtPoint(CDoublePoint point) const {
    if (!gridValid_) {
        return std::nullopt;
    }
    const std::int32_t index = HasVariableSizes() ? FindVariableCellAt(point) : FindEqualCellAt(point);
    // The last row may have empty places, and a search among variable cells answers the count when
    // the point lies past the end.
    if (!IsCell(index)) {
        return std::nullopt;
    }
    // The offset may be negative or exceed the cell size, as a point in the spacing also hits. If
    // the cell starts at 24, a point at 23 gives -1.
    return CellHit{.index = index, .offset = point - GetCellPlace(index).rect.TopLeft()};
}

std::int32_t CCellSheet::FindEqualCellAt(CDoublePoint point) const {
    CDoublePoint cell;
    for (const ViewAxis& axis : kViewAxes) {
        const Lanes lanes = GetLanes(*this, axis);
        const double offset = (point - GetFirstCellCorner(*this)).*axis.coordinate;
        if (!lanes.Meet({offset, offset})) {
            return kNoCell;
        }
        // Half a spacing moves the border to the middle of the gap. With length 20 and spacing 4,
        // offset 21 stays in lane 0, while 22 already gives lane 1.
        cell.*axis.coordinate = lanes.At(offset + lanes.spacing / 2);
    }
    return CellIndexFromGrid(CIntPoint(cell));
}

std::int32_t CCellSheet::FindVariableCellAt(CDoublePoint point) const {
    const auto along = GetGrowingAxis().coordinate;
    const double offset = (point - GetFirstCellCorner(*this)).*along;
    return GetCellArea().Contains(point) ? FindVariableCell(offset, layout_.spacing.*along / 2) : kNoCell;
}

std::optional<CellRange> CCellSheet::GetCellRange(const CDoubleRect& rect) const {
    if (!gridValid_ || rect.IsEmpty()) {
        return std::nullopt;
    }
    if (HasVariableSizes()) {
        return GetVariableCellRange(rect);
    }
    CDoublePoint first;
    CDoublePoint last;
    for (const ViewAxis& axis : kViewAxes) {
        const Lanes lanes = GetLanes(*this, axis);
        const Span span = axis.Of(rect - GetFirstCellCorner(*this));
        if (!lanes.Meet(span) || span.high == -lanes.spacing) {
            return std::nullopt;
        }
        first.*axis.coordinate = lanes.At(span.low);
        // Lane 1's frame starts at 20 when length is 20 and spacing 4: an end of 20 gives 23 / 24,
        // lane 0, and an end of 21 gives lane 1. Without spacing, a rectangle thinner than one
        // unit could end up before its first lane, which the maximum prevents.
        last.*axis.coordinate = std::max(lanes.At(span.high + lanes.spacing - 1), first.*axis.coordinate);
    }
    return CellRange{CIntPoint(first), CIntPoint(last)};
}

std::optional<CellRange> CCellSheet::GetVariableCellRange(const CDoubleRect& rect) const {
    const ViewAxis& axis = GetGrowingAxis();
    const double spacing = layout_.spacing.*axis.coordinate;
    const Span span = axis.Of(rect - GetFirstCellCorner(*this));
    const std::int32_t first = FindVariableCell(span.low, 2 * spacing);
    if (!rect.Intersects(GetCellArea()) || !IsCell(first)) {
        return std::nullopt;
    }
    // A rectangle reaching past the last cell makes the search answer the count, which is no cell.
    const std::int32_t last = std::min(FindVariableCell(span.high, spacing), layout_.count - 1);
    return CellRange{GridFromCellIndex(first), GridFromCellIndex(last)};
}

ScrollSteps CCellSheet::GetScrollSteps() const {
    if (!gridValid_) {
        return CSheet::GetScrollSteps();
    }
    CDoublePoint line = Truncated(GetAvailableCellSize());
    if (HasCellOption(kCellSheet_OneDimension)) {
        // A strip's cell spans the whole room across, so its size would be too coarse a step
        // there.
        line.*GetCrossAxis().coordinate = kLineStep;
    }
    return StepsForLine(line);
}

CDoublePoint CCellSheet::GetMaxScrollPosition() const {
    CDoublePoint position = CSheet::GetMaxScrollPosition();
    if (HasCellOption(kCellSheet_OneDimension)) {
        // Across a strip the limit is wherever the sheet stands now, so moving to the maximum
        // changes only the growing axis.
        position.*GetCrossAxis().coordinate = GetScrollPosition().*GetCrossAxis().coordinate;
    }
    return position;
}

}  // namespace Welkin

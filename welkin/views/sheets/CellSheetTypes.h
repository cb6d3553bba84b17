// The small records that a cell sheet and its items take and answer.
#pragma once

#include <cstdint>
#include <vector>

#include "welkin/graphics/screen/CRegion.h"
#include "welkin/runtime/process/CValueMessage.h"

namespace Welkin {

class CMenu;
class CSystemPort;

inline constexpr std::int32_t kNoCell = -1;

// The sheet raises negative numbers to 0.
struct CellLayout {
    std::uint32_t options = 0;  // kCellSheet_ bits.
    CDoubleRect insets{};       // The room on each side of the cells.
    CDoublePoint cellSize{};
    CDoublePoint spacing{};
    std::int32_t count = 0;

    bool operator==(const CellLayout&) const = default;
};

struct LayoutUpdate {
    bool invalidate = true;
    bool redraw = false;  // Draw what was invalidated at once.
    bool force = false;   // Lay out even when nothing has changed.
    bool resetPosition = false;
};

// Columns (x) and rows (y), both ends included.
struct CellRange {
    CIntPoint first;
    CIntPoint last;
};

struct CellHit {
    std::int32_t index = kNoCell;
    CDoublePoint offset{};  // From the cell's corner; outside the cell for a point in the spacing.
};

struct CellPlace {
    std::int32_t index = kNoCell;
    CDoubleRect rect{};
    CDoubleRect frame{};  // With the spacing on all four sides.
};

// One pass of drawing. A cell takes what it has painted out of `remaining`, and may ask for parts of the rest to be
// filled by adding them to the other two. The sheet erases what is left after that.
struct SheetDrawing {
    CSystemPort& port;
    CRegion remaining;
    CRegion frameRegion{};
    CRegion extraRegion{};
};

struct CellMenu {
    CMenu* menu = nullptr;
    bool selectFirst = false;  // Select the cell before the menu opens.
};

// One entry for each cell.
using SelectionMask = std::vector<bool>;

struct SelectionRange {
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t count = 0;  // Of the selected cells from first to last.
};

struct SelectionMode {
    bool extend = false;  // As with Shift.
    bool toggle = false;  // As with Command.
};

struct SelectionChange {
    EChangeKind reason = EChangeKind::kChanged;  // kNone reports nothing.
    bool redraw = false;
};

}  // namespace Welkin

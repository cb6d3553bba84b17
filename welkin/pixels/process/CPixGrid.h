// A rectangle cut into tiles, whose tile origin need not be its corner: the outer tiles may be smaller than the rest.
#pragma once

#include <optional>

#include "welkin/pixels/pixmap/TileCut.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

struct TileIndex {
    int column = 0;
    int row = 0;

    bool operator==(const TileIndex&) const = default;
};

// A block of tiles. `for (const auto [column, row] : range)` visits them in row order.
struct TileRange {
    int firstColumn = -1;
    int firstRow = -1;
    int columnCount = 0;
    int rowCount = 0;

    struct Iterator {
        const TileRange* range;
        int position;

        TileIndex operator*() const {
            return {range->firstColumn + position % range->columnCount,
                    range->firstRow + position / range->columnCount};
        }
        void operator++() { ++position; }
        bool operator==(const Iterator&) const = default;
    };

    [[nodiscard]] bool IsEmpty() const { return columnCount < 1 || rowCount < 1; }
    [[nodiscard]] Iterator begin() const { return {this, 0}; }
    [[nodiscard]] Iterator end() const { return {this, IsEmpty() ? 0 : columnCount * rowCount}; }
    bool operator==(const TileRange&) const = default;
};

// Tile indices are never checked.
class CPixGrid {
public:
    virtual ~CPixGrid() = default;

    virtual void Reset();
    // Moves the rectangle and its tiling together.
    virtual void SetOrigin(int x, int y);
    // `tileRect` is any one tile of the tiling; it need not meet `bounds`. Tiles are at least 1 x 1.
    virtual void SetupGrid(const CIntRect& bounds, const CIntRect& tileRect);
    // With the first tile at the corner of `bounds`.
    void SetupWithTileSize(const CIntRect& bounds, int tileWidth, int tileHeight);

    [[nodiscard]] CIntRect GetBounds() const;
    [[nodiscard]] int GetColumnCount() const { return columns_.count; }
    [[nodiscard]] int GetRowCount() const { return rows_.count; }
    [[nodiscard]] int GetTileWidth() const { return columns_.tileSize; }
    [[nodiscard]] int GetTileHeight() const { return rows_.tileSize; }
    [[nodiscard]] int GetFirstWidth() const { return columns_.firstSize; }
    [[nodiscard]] int GetFirstHeight() const { return rows_.firstSize; }
    // 0 with a single column or row.
    [[nodiscard]] int GetLastWidth() const { return columns_.lastSize; }
    [[nodiscard]] int GetLastHeight() const { return rows_.lastSize; }

    [[nodiscard]] CIntRect GetTileRect(int column, int row) const;
    // The tile that holds a point, if any does.
    [[nodiscard]] std::optional<TileIndex> GetTileAt(int x, int y) const;
    // The tiles that `rect` meets; (-1, -1, 0, 0) when it misses the grid.
    [[nodiscard]] TileRange GetTileRange(const CIntRect& rect) const;
    [[nodiscard]] TileRange GetAllTiles() const { return {0, 0, columns_.count, rows_.count}; }

private:
    CIntPoint origin_{};
    TileCut columns_;
    TileCut rows_;
};

}  // namespace Welkin

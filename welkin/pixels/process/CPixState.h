// A tile grid that remembers how far the work on each tile has come and, when asked, which part must be done again.
#pragma once

#include <cstdint>
#include <vector>

#include "welkin/pixels/process/CPixGrid.h"

namespace Welkin {

// A tile's level counts the units of work done on it. Laying the grid out sets all levels to 0.
class CPixState : public CPixGrid {
public:
    explicit CPixState(bool keepDirtyRects = false) : keepDirtyRects_(keepDirtyRects) {}

    [[nodiscard]] virtual uint32_t GetTileLevel(int column, int row) const;
    void SetTileLevel(int column, int row, uint32_t level);

    // These act on every tile that the rectangle meets.
    void LowerLevelsInRect(const CIntRect& rect, uint32_t level);
    void RaiseLevelsInRect(const CIntRect& rect, uint32_t level);
    void SetLevelsInRect(const CIntRect& rect, uint32_t level);
    void LowerLevelsInTileRange(const TileRange& range, uint32_t level);

    // While dirty rectangles are off, they all read as empty and cannot be changed. They start out empty.
    void EnableDirtyRects(bool enable);
    [[nodiscard]] CIntRect GetDirtyRect(int column, int row) const;
    void ClearDirtyRect(int column, int row);
    void ClearAllDirtyRects();
    void SetTileRangeDirty(const TileRange& range);
    // Grows each tile's dirty rectangle to take in its share of `rect`.
    void AddDirtyRect(const CIntRect& rect);
    void AddDirtyRectToTiles(const TileRange& range, const CIntRect& rect);

    // CPixGrid:
    void Reset() override;
    void SetupGrid(const CIntRect& bounds, const CIntRect& tileRect) override;

private:
    [[nodiscard]] size_t GetIndex(int column, int row) const;
    [[nodiscard]] size_t GetTileCount() const { return GetIndex(0, GetRowCount()); }
    void ClampLevels(const TileRange& range, uint32_t lowest, uint32_t highest);

    std::vector<uint32_t> levels_;
    std::vector<CIntRect> dirtyRects_;
    bool keepDirtyRects_;
};

}  // namespace Welkin

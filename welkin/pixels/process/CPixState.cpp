/*
 * Keeps one level and, if enabled, one dirty rectangle per tile in flat arrays laid out row by
 * row. GetIndex turns a tile position into a place in both arrays, so they are usable only after
 * SetupGrid has sized them. The three ways of changing levels over an area all end in ClampLevels
 * and differ only in the bounds they pass.
 */
#include "welkin/pixels/process/CPixState.h"

#include <algorithm>

namespace Welkin {

uint32_t CPixState::GetTileLevel(int column, int row) const {
    return levels_[GetIndex(column, row)];
}

void CPixState::SetTileLevel(int column, int row, uint32_t level) {
    levels_[GetIndex(column, row)] = level;
}

void CPixState::LowerLevelsInRect(const CIntRect& rect, uint32_t level) {
    LowerLevelsInTileRange(GetTileRange(rect), level);
}

void CPixState::RaiseLevelsInRect(const CIntRect& rect, uint32_t level) {
    ClampLevels(GetTileRange(rect), level, UINT32_MAX);
}

void CPixState::SetLevelsInRect(const CIntRect& rect, uint32_t level) {
    ClampLevels(GetTileRange(rect), level, level);
}

void CPixState::LowerLevelsInTileRange(const TileRange& range, uint32_t level) {
    ClampLevels(range, 0, level);
}

void CPixState::EnableDirtyRects(bool enable) {
    if (enable != keepDirtyRects_) {
        // Allocated before the flag changes, so a failed allocation leaves flag and array in
        // agreement.
        dirtyRects_ = std::vector<CIntRect>(enable ? GetTileCount() : 0);
        keepDirtyRects_ = enable;
    }
}

CIntRect CPixState::GetDirtyRect(int column, int row) const {
    return keepDirtyRects_ ? dirtyRects_[GetIndex(column, row)] : CIntRect{};
}

void CPixState::ClearDirtyRect(int column, int row) {
    if (keepDirtyRects_) {
        dirtyRects_[GetIndex(column, row)] = {};
    }
}

void CPixState::ClearAllDirtyRects() {
    std::ranges::fill(dirtyRects_, CIntRect{});
}

void CPixState::SetTileRangeDirty(const TileRange& range) {
    if (!keepDirtyRects_) {
        return;
    }
    for (const auto [column, row] : range) {
        dirtyRects_[GetIndex(column, row)] = GetTileRect(column, row);
    }
}

void CPixState::AddDirtyRect(const CIntRect& rect) {
    AddDirtyRectToTiles(GetTileRange(rect), rect);
}

void CPixState::AddDirtyRectToTiles(const TileRange& range, const CIntRect& rect) {
    if (!keepDirtyRects_) {
        return;
    }
    for (const auto [column, row] : range) {
        CIntRect& dirty = dirtyRects_[GetIndex(column, row)];
        // A rectangle spanning x 100 to 200 over tiles split at 128 adds 100 to 128 to the left
        // tile and 128 to 200 to the right one.
        dirty = dirty.Union(rect.Intersection(GetTileRect(column, row)));
    }
}

void CPixState::Reset() {
    levels_ = std::vector<uint32_t>();
    dirtyRects_ = std::vector<CIntRect>();
    CPixGrid::Reset();
}

void CPixState::SetupGrid(const CIntRect& bounds, const CIntRect& tileRect) {
    // The grid comes first because GetTileCount reads its new rows and columns.
    CPixGrid::SetupGrid(bounds, tileRect);
    try {
        levels_ = std::vector<uint32_t>(GetTileCount());
        dirtyRects_ = std::vector<CIntRect>(keepDirtyRects_ ? GetTileCount() : 0);
    } catch (...) {
        // The qualified call bypasses overrides, so a subclass has to clear its own state when
        // this throws.
        CPixState::Reset();
        throw;
    }
}

size_t CPixState::GetIndex(int column, int row) const {
    return static_cast<size_t>(int64_t{row} * GetColumnCount() + column);
}

// Needs lowest <= highest, as std::clamp does. Bounds 0 and 3 turn level 5 into 3 and leave 2
// alone; equal bounds force the level.
void CPixState::ClampLevels(const TileRange& range, uint32_t lowest, uint32_t highest) {
    for (const auto [column, row] : range) {
        uint32_t& level = levels_[GetIndex(column, row)];
        level = std::clamp(level, lowest, highest);
    }
}

}  // namespace Welkin

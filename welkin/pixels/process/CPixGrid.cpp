/*
 * Lays tiles over a rectangle by cutting its two axes independently. The cuts count from the
 * rectangle's corner, so the origin is subtracted to look up a point and added to return a
 * rectangle.
 */
#include "welkin/pixels/process/CPixGrid.h"

#include <algorithm>

namespace Welkin {
namespace {

TileCut CutAxis(int start, int extent, int tileStart, int tileExtent) {
    const int tileSize = std::max(tileExtent, 1);
    // The remainder takes the sign of the dividend. For start -3, tileStart 0 and size 8 it is -3,
    // which becomes an offset of 5 and leaves a first part of 3.
    const int remainder = (start - tileStart) % tileSize;
    return TileCut::Make(extent, remainder < 0 ? remainder + tileSize : remainder, tileSize);
}

}  // namespace

void CPixGrid::Reset() {
    origin_ = {};
    columns_ = {};
    rows_ = {};
}

void CPixGrid::SetOrigin(int x, int y) {
    // The cuts are relative to the origin, so they stay valid.
    origin_ = {x, y};
}

void CPixGrid::SetupGrid(const CIntRect& bounds, const CIntRect& tileRect) {
    origin_ = {bounds.left, bounds.top};
    columns_ = CutAxis(bounds.left, bounds.Width(), tileRect.left, tileRect.Width());
    rows_ = CutAxis(bounds.top, bounds.Height(), tileRect.top, tileRect.Height());
}

void CPixGrid::SetupWithTileSize(const CIntRect& bounds, int tileWidth, int tileHeight) {
    SetupGrid(bounds, {bounds.left, bounds.top, bounds.left + tileWidth, bounds.top + tileHeight});
}

CIntRect CPixGrid::GetBounds() const {
    return {origin_.x, origin_.y, origin_.x + columns_.extent, origin_.y + rows_.extent};
}

CIntRect CPixGrid::GetTileRect(int column, int row) const {
    return {origin_.x + columns_.GetEdge(column), origin_.y + rows_.GetEdge(row),
            origin_.x + columns_.GetEdge(column + 1), origin_.y + rows_.GetEdge(row + 1)};
}

std::optional<TileIndex> CPixGrid::GetTileAt(int x, int y) const {
    if (!GetBounds().Contains(CIntPoint(x, y))) {
        return std::nullopt;
    }
    return TileIndex{columns_.GetIndex(x - origin_.x), rows_.GetIndex(y - origin_.y)};
}

TileRange CPixGrid::GetTileRange(const CIntRect& rect) const {
    const CIntRect inside = rect.Intersection(GetBounds());
    // Past this check both corners lie in the grid, so value() below can't throw.
    if (inside.IsEmpty()) {
        return {};
    }
    const TileIndex first = GetTileAt(inside.left, inside.top).value();
    // Right and bottom are exclusive, hence the - 1: a rectangle that ends on a tile edge doesn't
    // take in the next tile.
    const TileIndex last = GetTileAt(inside.right - 1, inside.bottom - 1).value();
    return {first.column, first.row, last.column - first.column + 1, last.row - first.row + 1};
}

}  // namespace Welkin

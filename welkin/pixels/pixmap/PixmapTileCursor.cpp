/*
 * Walks a pixmap rectangle one tile at a time and turns the current tile into row addresses.
 * SetPlanes and SetRect choose the samples, MoveTo and Next take up a tile, and LayoutPiece then
 * computes the addresses inside it. Virtual pixmaps have their tiles locked on entry and unlocked
 * on leaving; basic pixmaps are only addressed. A move to another tile passes through Rewind,
 * which unlocks as unchanged, so a writer calls MarkDirty while still on the tile.
 */
#include "welkin/pixels/pixmap/PixmapTileCursor.h"

#include <algorithm>

#include "welkin/pixels/pixmap/CBasicPixmap.h"
#include "welkin/pixels/tiles/CVirtualPixmap.h"
#include "welkin/pixels/tiles/ResidentBlock.h"

namespace Welkin {

PixmapTileCursor::PixmapTileCursor(const CPixmap& pixmap, const CIntRect& rect, int firstPlane, int planeCount)
    : PixmapTileCursor(pixmap, firstPlane, planeCount) {
    SetRect(rect);
}

PixmapTileCursor::PixmapTileCursor(const CPixmap& pixmap, int firstPlane, int planeCount)
    : pixmap_(pixmap),
      basic_(dynamic_cast<const CBasicPixmap*>(&pixmap)),
      virtual_(dynamic_cast<const CVirtualPixmap*>(&pixmap)) {
    layout_.SetDepth(pixmap.GetDepth());
    layout_.SetRowBytes(pixmap.GetRowBytes());
    SetPlanes(firstPlane, planeCount);
}

// Built anew from the settings, so the two cursors never unlock the same lock.
PixmapTileCursor::PixmapTileCursor(const PixmapTileCursor& other)
    : PixmapTileCursor(other.pixmap_, other.rect_, other.layout_.firstPlane, other.layout_.planeCount) {}

PixmapTileCursor::~PixmapTileCursor() {
    Release(TileChange::kUnchanged, TileTouch::kNo);
}

void PixmapTileCursor::SetPlanes(int firstPlane, int planeCount) {
    // Comes first because assigning planes_ drops the record of the locked tiles.
    Rewind();
    const PlaneRange planes = pixmap_.ClampPlanes({firstPlane, planeCount});
    planes_.assign(static_cast<size_t>(planes.count), {});
    layout_.SetPlanes(planes.first, planes.count);
    int number = planes.first;
    for (Plane& plane : planes_) {
        plane.number = number++;
    }
}

void PixmapTileCursor::SetRect(const CIntRect& rect) {
    // Must come before firstTile_ changes, since unlocking works out the tile's number from it.
    Rewind();
    rect_ = rect.Intersection(pixmap_.GetBounds());
    if (rect_.IsEmpty()) {
        columns_ = {};
        rows_ = {};
        return;
    }
    firstTile_ = {pixmap_.GetTileColumn(rect_.left), pixmap_.GetTileRow(rect_.top)};
    columns_ = TileCut::Make(rect_.Width(), pixmap_.GetXInTile(rect_.left), pixmap_.GetTileWidth());
    rows_ = TileCut::Make(rect_.Height(), pixmap_.GetYInTile(rect_.top), pixmap_.GetTileHeight());
}

bool PixmapTileCursor::MoveTo(int column, int row, TileTouch touch) {
    column = std::clamp(column, -1, columns_.count);
    row = std::clamp(row, -1, rows_.count);
    if (column == column_ && row == row_) {
        if (touch == TileTouch::kYes) {
            ForEachTile(&CVirtualPixmap::TouchTile);
        }
        return IsOnTile();
    }

    Rewind();
    column_ = column;
    row_ = row;
    if (!IsOnTile()) {
        return false;
    }
    try {
        EnterTile(touch);
    } catch (...) {
        // Unlocks the planes that were locked before one failed.
        Rewind();
        throw;
    }
    return true;
}

bool PixmapTileCursor::Next(TileTouch touch) {
    if (column_ + 1 < columns_.count) {
        return MoveTo(column_ + 1, row_, touch);
    }
    if (row_ + 1 < rows_.count) {
        return MoveTo(0, row_ + 1, touch);
    }
    // With 3 by 2 tiles the last piece is (2, 1) and the end is (3, 1). Another call asks for (3,
    // 1) again and still returns false.
    return MoveTo(columns_.count, rows_.count - 1, touch);
}

// Needs a current tile, as the bases are null otherwise. The addresses hold only until the tile is
// released.
const PixelPlaneLayout& PixmapTileCursor::LayoutPiece(int x, int y, int width, int height) {
    layout_.left = piece_.left + x;
    layout_.top = piece_.top + y;
    layout_.width = width >= 1 ? width : piece_.Width() - x;
    layout_.height = height >= 1 ? height : piece_.Height() - y;

    const int64_t bit = pixmap_.GetBitOffset(pixmap_.GetXInTile(layout_.left), pixmap_.GetYInTile(layout_.top));
    // Example: a sample at bit 13 of its tile gives byte 1 and bitOffset 5.
    layout_.bitOffset = static_cast<int>(bit % 8);
    std::ranges::transform(planes_, layout_.planes.begin(), [bit](const Plane& plane) { return plane.base + bit / 8; });
    return layout_;
}

void PixmapTileCursor::MarkDirty() {
    ForEachTile(&CVirtualPixmap::MarkTileDirty);
}

void PixmapTileCursor::Release(TileChange change, TileTouch touch) {
    for (Plane& plane : planes_) {
        plane.base = nullptr;
        if (plane.locked != nullptr) {
            virtual_->UnlockTile(GetTileColumn(), GetTileRow(), plane.number, plane.locked, change, touch);
        }
    }
}

void PixmapTileCursor::Rewind() {
    // Unlocking needs the old column_ and row_, so they are reset afterwards.
    Release(TileChange::kUnchanged, TileTouch::kNo);
    column_ = -1;
    row_ = 0;
    piece_ = {};
}

bool PixmapTileCursor::HasSameTiling(const PixmapTileCursor& other) const {
    return columns_.HasSameParts(other.columns_) && rows_.HasSameParts(other.rows_);
}

bool PixmapTileCursor::IsOnTile() const {
    return column_ >= 0 && column_ < columns_.count && row_ >= 0 && row_ < rows_.count;
}

void PixmapTileCursor::EnterTile(TileTouch touch) {
    // Edges count from the rectangle's corner: with left 100 and edges 28 and 156, the piece runs
    // from 128 to 256.
    piece_ = {rect_.left + columns_.GetEdge(column_), rect_.top + rows_.GetEdge(row_),
              rect_.left + columns_.GetEdge(column_ + 1), rect_.top + rows_.GetEdge(row_ + 1)};
    for (Plane& plane : planes_) {
        if (virtual_ != nullptr) {
            plane.locked = virtual_->LockTile(GetTileColumn(), GetTileRow(), plane.number, touch);
            plane.base = plane.locked->GetMemory();
        } else {
            plane.base = basic_->GetData() + plane.number * basic_->GetPlaneBytes();
        }
    }
}

// Does nothing for a basic pixmap or off the tiles, so MarkDirty may be called in either case.
void PixmapTileCursor::ForEachTile(void (CVirtualPixmap::*operation)(int, int, int) const) const {
    if (virtual_ != nullptr && IsOnTile()) {
        for (const Plane& plane : planes_) {
            (virtual_->*operation)(GetTileColumn(), GetTileRow(), plane.number);
        }
    }
}

}  // namespace Welkin

// Steps through a rectangle of one pixmap tile by tile, holding the current tile of each plane in memory.
#pragma once

#include <vector>

#include "welkin/pixels/pixmap/CPixmap.h"
#include "welkin/pixels/pixmap/PixelPlaneLayout.h"
#include "welkin/pixels/pixmap/TileCut.h"
#include "welkin/pixels/tiles/TileUse.h"

namespace Welkin {

class CBasicPixmap;
class CVirtualPixmap;
class ResidentBlock;

// A piece is the part of the rectangle that lies in one tile. Positions count from the first tile that the rectangle
// meets, and a new cursor stands before it. The pixmap must outlive the cursor and keep its bounds meanwhile.
class PixmapTileCursor {
public:
    PixmapTileCursor(const CPixmap& pixmap, const CIntRect& rect, int firstPlane = 0, int planeCount = kAllPlanes);
    // With an empty rectangle.
    PixmapTileCursor(const CPixmap& pixmap, int firstPlane, int planeCount);
    // The copy stands before the first piece and holds nothing.
    PixmapTileCursor(const PixmapTileCursor& other);
    PixmapTileCursor& operator=(const PixmapTileCursor&) = delete;
    ~PixmapTileCursor();

    // These rewind the cursor. The rectangle is clipped to the pixmap's bounds.
    void SetPlanes(int firstPlane, int planeCount);
    void SetRect(const CIntRect& rect);

    // False outside the rectangle's tiles. When a tile cannot be locked the cursor rewinds and the error passes on.
    bool MoveTo(int column, int row, TileTouch touch);
    // Goes through the pieces in row order; false from the end on.
    bool Next(TileTouch touch);

    // Describes a part of the current piece. `x` and `y` count from its corner; a size below 1 reaches to its edge.
    const PixelPlaneLayout& LayoutPiece(int x = 0, int y = 0, int width = 0, int height = 0);
    // A writer must call this before the cursor moves on, or its changes are lost at the next eviction.
    void MarkDirty();

    // Unlocks the tiles held.
    void Release(TileChange change, TileTouch touch);
    // Releases and goes back to before the first piece.
    void Rewind();
    // Rewinds and empties the rectangle.
    void Reset() { SetRect({}); }

    [[nodiscard]] const CIntRect& GetRect() const { return rect_; }
    [[nodiscard]] const CIntRect& GetPiece() const { return piece_; }
    // What LayoutPiece described last.
    [[nodiscard]] const PixelPlaneLayout& GetLayout() const { return layout_; }
    [[nodiscard]] bool HasTiles() const { return columns_.count >= 1 && rows_.count >= 1; }
    [[nodiscard]] bool HasSeveralTiles() const { return columns_.count > 1 || rows_.count > 1; }
    // Whether both cut their rectangles into the same pieces.
    [[nodiscard]] bool HasSameTiling(const PixmapTileCursor& other) const;

private:
    struct Plane {
        int number = 0;
        // The first byte of the current tile.
        uint8_t* base = nullptr;
        // Of a virtual pixmap only.
        ResidentBlock* locked = nullptr;
    };

    [[nodiscard]] bool IsOnTile() const;
    [[nodiscard]] int GetTileColumn() const { return firstTile_.x + column_; }
    [[nodiscard]] int GetTileRow() const { return firstTile_.y + row_; }
    void EnterTile(TileTouch touch);
    void ForEachTile(void (CVirtualPixmap::*operation)(int column, int row, int plane) const) const;

    const CPixmap& pixmap_;
    const CBasicPixmap* basic_;
    const CVirtualPixmap* virtual_;
    std::vector<Plane> planes_;
    PixelPlaneLayout layout_;
    CIntRect rect_{};
    CIntRect piece_{};
    CIntPoint firstTile_{};
    TileCut columns_;
    TileCut rows_;
    int column_ = -1;
    int row_ = 0;
};

}  // namespace Welkin

// Steps through a rectangle of one pixmap tile by tile, holding the current tile of each plane in memory.
#pragma once

#include <vector>

#include "welkin/pixels/pixmap/CPixmap.h"
#include "welkin/pixels/pixmap/PixelPlaneLayout.h"
#include "welkin/pixels/tiles/TileUse.h"

namespace Welkin {

class CBasicPixmap;
class CVirtualPixmap;
struct ResidentBlock;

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
    // How the tiles cut the rectangle along one axis.
    struct Cut {
        int firstTile = 0;
        int count = 0;
        // The sizes of the first part, of those in between (0 without any) and of the last one (0 with a single part).
        int firstSize = 0;
        int middleSize = 0;
        int lastSize = 0;

        [[nodiscard]] static Cut Make(int extent, int firstTile, int lastTile, int offsetInTile, int tileSize);
        [[nodiscard]] bool HasSameParts(const Cut& other) const;
    };

    [[nodiscard]] bool IsOnTile() const;
    [[nodiscard]] int GetTileColumn() const { return columns_.firstTile + column_; }
    [[nodiscard]] int GetTileRow() const { return rows_.firstTile + row_; }
    void EnterTile(TileTouch touch);

    const CPixmap& pixmap_;
    const CBasicPixmap* basic_;
    const CVirtualPixmap* virtual_;
    // Per plane: the tile held (of a virtual pixmap), and the first byte of the current tile.
    std::vector<ResidentBlock*> locked_;
    std::vector<uint8_t*> bases_;
    PixelPlaneLayout layout_;
    CIntRect rect_{};
    CIntRect piece_{};
    Cut columns_;
    Cut rows_;
    int column_ = -1;
    int row_ = 0;
};

}  // namespace Welkin

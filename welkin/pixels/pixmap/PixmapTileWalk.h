// Moves through equal-sized rectangles of several pixmaps in step, in pieces that lie inside one tile of each.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "welkin/pixels/pixmap/PixmapTileCursor.h"

namespace Welkin {

// Serves any number of pixmaps whose rectangle lies in one tile, and at most two different tilings besides. It holds
// one tile per plane and pixmap at a time, and none outside Run.
class PixmapTileWalk {
public:
    // Finds the piece in GetCursor(n).GetLayout(), and calls MarkDirty on the cursors that it wrote through. Returns
    // false to end the walk.
    using PieceProc = std::function<bool(PixmapTileWalk& walk)>;

    PixmapTileWalk() = default;
    PixmapTileWalk(const CPixmap& pixmap, const CIntRect& rect, int firstPlane = 0, int planeCount = kAllPlanes);
    PixmapTileWalk(const CPixmap& pixmapA, const CPixmap& pixmapB, const CIntRect& rectA, const CIntRect& rectB,
                   int firstPlaneA = 0, int planeCountA = kAllPlanes, int firstPlaneB = 0,
                   int planeCountB = kAllPlanes);

    // Drops the pixmap without an error when its clipped rectangle is empty, differs in size from the first one, or
    // brings a third tiling. Later pixmaps then move up, so check GetCursorCount before relying on an index.
    void AddPixmap(const CPixmap& pixmap, const CIntRect& rect, int firstPlane = 0, int planeCount = kAllPlanes);

    // Pieces come in row order of the first tiling, each cut further, in row order, by the second.
    void Run(const PieceProc& operation);

    [[nodiscard]] int GetCursorCount() const { return static_cast<int>(cursors_.size()); }
    // In the order in which the pixmaps were accepted.
    [[nodiscard]] PixmapTileCursor& GetCursor(int index) const { return *cursors_[static_cast<size_t>(index)]; }

private:
    using Cursors = std::vector<PixmapTileCursor*>;

    void VisitPieces(const PieceProc& operation);
    bool VisitSecondaryPieces(const CIntRect& primaryPiece, const PieceProc& operation);
    void RewindAll();

    std::vector<std::unique_ptr<PixmapTileCursor>> cursors_;
    Cursors single_;
    Cursors primary_;
    Cursors secondary_;
    // The whole rectangles of the secondary cursors, which Run narrows to one primary piece after another.
    std::vector<CIntRect> secondaryRects_;
};

}  // namespace Welkin

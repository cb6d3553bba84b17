/*
 * Keeps the cursors of several pixmaps on matching samples, although their tiles may differ.
 * AddPixmap sorts each cursor by tiling: one tile, the first tiling with several, or a second one.
 * Run steps through the primary pieces, cuts each by the secondary tiles, lays out the same part
 * in all cursors and hands the walk to the operation. For that, secondary rectangles are narrowed
 * during Run and restored at its end.
 */
#include "welkin/pixels/pixmap/PixmapTileWalk.h"

#include <algorithm>
#include <span>

#include "welkin/runtime/base/ScopeExit.h"

namespace Welkin {
namespace {

using CursorSpan = std::span<PixmapTileCursor* const>;

bool CanJoin(CursorSpan group, const PixmapTileCursor& cursor) {
    return group.empty() || group.front()->HasSameTiling(cursor);
}

// Cursors of one group have equal tilings, so they reach the end together. An empty group gives
// true.
bool AdvanceAll(CursorSpan cursors) {
    return std::ranges::all_of(cursors, [](PixmapTileCursor* cursor) { return cursor->Next(TileTouch::kYes); });
}

// Counted from the corner of the cursor's rectangle.
CIntRect GetRelativePiece(const PixmapTileCursor& cursor) {
    return cursor.GetPiece() - cursor.GetRect().TopLeft();
}

void LayoutParts(CursorSpan cursors, const CIntRect& part) {
    for (PixmapTileCursor* cursor : cursors) {
        cursor->LayoutPiece(part.left, part.top, part.Width(), part.Height());
    }
}

void LayoutWholePieces(CursorSpan cursors) {
    for (PixmapTileCursor* cursor : cursors) {
        cursor->LayoutPiece();
    }
}

}  // namespace

PixmapTileWalk::PixmapTileWalk(const CPixmap& pixmap, const CIntRect& rect, int firstPlane, int planeCount) {
    AddPixmap(pixmap, rect, firstPlane, planeCount);
}

PixmapTileWalk::PixmapTileWalk(const CPixmap& pixmapA, const CPixmap& pixmapB, const CIntRect& rectA,
                               const CIntRect& rectB, int firstPlaneA, int planeCountA, int firstPlaneB,
                               int planeCountB)
    : PixmapTileWalk(pixmapA, rectA, firstPlaneA, planeCountA) {
    AddPixmap(pixmapB, rectB, firstPlaneB, planeCountB);
}

void PixmapTileWalk::AddPixmap(const CPixmap& pixmap, const CIntRect& rect, int firstPlane, int planeCount) {
    auto cursor = std::make_unique<PixmapTileCursor>(pixmap, rect, firstPlane, planeCount);
    if (!cursor->HasTiles() || (!cursors_.empty() && cursor->GetRect().Size() != GetCursor(0).GetRect().Size())) {
        return;
    }
    // Reserved first, so that a failure cannot leave a cursor filed but not owned.
    cursors_.reserve(cursors_.size() + 1);
    // A rectangle within one tile can be laid out for any piece, whatever the other tilings are.
    if (!cursor->HasSeveralTiles()) {
        single_.push_back(cursor.get());
    } else if (CanJoin(primary_, *cursor)) {
        primary_.push_back(cursor.get());
    } else if (CanJoin(secondary_, *cursor)) {
        secondary_.reserve(secondary_.size() + 1);
        secondaryRects_.push_back(cursor->GetRect());
        secondary_.push_back(cursor.get());
    } else {
        return;
    }
    cursors_.push_back(std::move(cursor));
}

void PixmapTileWalk::Run(const PieceProc& operation) {
    if (cursors_.empty()) {
        return;
    }
    RewindAll();
    // Also runs when the operation throws, so no tile stays locked.
    const ScopeExit unlockTiles([this] { RewindAll(); });
    VisitPieces(operation);
}

void PixmapTileWalk::VisitPieces(const PieceProc& operation) {
    AdvanceAll(single_);
    // Handled apart, since AdvanceAll on an empty group would keep the loop below running.
    if (primary_.empty()) {
        LayoutWholePieces(single_);
        operation(*this);
        return;
    }
    for (bool goOn = true; goOn && AdvanceAll(primary_);) {
        const CIntRect piece = GetRelativePiece(*primary_.front());
        if (secondary_.empty()) {
            LayoutParts(single_, piece);
            LayoutWholePieces(primary_);
            goOn = operation(*this);
        } else {
            goOn = VisitSecondaryPieces(piece, operation);
        }
    }
}

bool PixmapTileWalk::VisitSecondaryPieces(const CIntRect& primaryPiece, const PieceProc& operation) {
    // With both rectangles 300 wide and starting at a tile corner, primary tiles of 256 and
    // secondary tiles of 100 give the columns 0..100, 100..200, 200..256 and 256..300.
    for (size_t i = 0; i < secondary_.size(); ++i) {
        secondary_[i]->SetRect(primaryPiece + secondaryRects_[i].TopLeft());
    }
    while (AdvanceAll(secondary_)) {
        const CIntRect part = GetRelativePiece(*secondary_.front());
        // The part counts from the primary piece's corner, but single cursors count from the whole
        // rectangle's, hence the shift.
        LayoutParts(single_, part + primaryPiece.TopLeft());
        LayoutParts(primary_, part);
        LayoutWholePieces(secondary_);
        if (!operation(*this)) {
            return false;
        }
    }
    return true;
}

void PixmapTileWalk::RewindAll() {
    for (const auto& cursor : cursors_) {
        cursor->Rewind();
    }
    // AddPixmap compares new tilings with these cursors, which must therefore cover their whole
    // rectangles again.
    for (size_t i = 0; i < secondary_.size(); ++i) {
        secondary_[i]->SetRect(secondaryRects_[i]);
    }
}

}  // namespace Welkin

/*
 * Presents a rectangle of a pixmap as plain rows, either straight from a tile or through a buffer.
 * SetRect flushes the previous rectangle, moves the cursor and picks one of the two ways. A writer
 * changes samples through the layout, calls MarkDirty and then Flush; without the mark, buffered
 * changes are dropped.
 */
#include "welkin/pixels/process/PixmapRectAccess.h"

#include "welkin/pixels/pixmap/SampleOperations.h"

namespace Welkin {
namespace {

void ExtendEdges(const PixelPlaneLayout& layout, const CIntRect& inside) {
    if (layout.depth == 8) {
        ExtendEdgesOutsideRect8(layout, layout.GetRect(), inside);
    } else if (layout.depth == 16) {
        ExtendEdgesOutsideRect16(layout, layout.GetRect(), inside);
    } else if (layout.depth == 32) {
        ExtendEdgesOutsideRect32(layout, layout.GetRect(), inside);
    }
}

}  // namespace

// The planes are clamped first, because the cursor and the buffer are built from the clamped
// range; member order guarantees this.
PixmapRectAccess::PixmapRectAccess(const CPixmap& pixmap, const CIntRect& rect, int firstPlane, int planeCount,
                                   EdgeMode edgeMode, Buffering buffering)
    : pixmap_(pixmap),
      planes_(pixmap.ClampPlanes({firstPlane, planeCount})),
      edgeMode_(edgeMode),
      buffering_(buffering),
      cursor_(pixmap, planes_.first, planes_.count),
      buffer_(pixmap.GetDepth(), 0, 0, planes_.count) {
    SetRect(rect);
}

PixmapRectAccess::~PixmapRectAccess() {
    try {
        Flush();
    } catch (...) {
        // Only a writer that did not flush, or that is failing already, gets here.
    }
}

void PixmapRectAccess::SetRect(const CIntRect& rect, bool force) {
    if (rect.IsEmpty()) {
        Close();
        return;
    }
    if (rect == rect_ && !force) {
        return;
    }
    try {
        // Has to precede the move, since Flush writes to wherever the cursor stands.
        Flush();
        rect_ = rect;
        cursor_.SetRect(rect);
        // Direct access needs the rectangle wholly inside the pixmap and within one tile;
        // otherwise its rows are not available in one piece.
        if (buffering_ == Buffering::kWhenNeeded && cursor_.GetRect() == rect && !cursor_.HasSeveralTiles()) {
            OpenDirect();
        } else {
            OpenBuffered();
        }
    } catch (...) {
        Close();
        throw;
    }
}

void PixmapRectAccess::MarkDirty() {
    if (state_ == State::kDirect) {
        cursor_.MarkDirty();
    } else if (state_ == State::kBuffered) {
        state_ = State::kBufferChanged;
    }
}

void PixmapRectAccess::Flush() {
    if (state_ != State::kBufferChanged) {
        return;
    }
    // Set before copying, so that if the copy throws, the Close in SetRect's handler does not try
    // it again.
    state_ = State::kBuffered;
    // A pixmap's constness does not cover its samples.
    CopyPixmapPlanes(const_cast<CPixmap&>(pixmap_), buffer_, cursor_.GetRect(), cursor_.GetRect(), planes_.first,
                     planes_.count);
}

void PixmapRectAccess::Close() {
    Flush();
    state_ = State::kClosed;
    rect_ = {};
    layout_.Clear();
    cursor_.Reset();
    buffer_.MakeEmpty();
}

void PixmapRectAccess::OpenDirect() {
    state_ = State::kDirect;
    cursor_.Next(TileTouch::kYes);
    layout_ = cursor_.LayoutPiece();
}

void PixmapRectAccess::OpenBuffered() {
    state_ = State::kBuffered;
    buffer_.SetBounds(rect_);
    buffer_.LayoutAllPlanes(layout_);

    const CIntRect& inside = cursor_.GetRect();
    const bool repeatsEdges = edgeMode_ == EdgeMode::kRepeat && !inside.IsEmpty();
    // Clearing is needed only when part of the rectangle lies outside and must read as 0. That
    // includes repeating edges when nothing lies inside, as there is then no sample to repeat.
    if (inside != rect_ && edgeMode_ != EdgeMode::kUndefined && !repeatsEdges) {
        buffer_.Clear();
    }
    // Filled for writers too, so samples they leave alone go back unchanged. The buffer's plane 0
    // holds the pixmap's plane planes_.first.
    CopyPixmapPlanes(buffer_, pixmap_, inside, inside, 0, kAllPlanes, planes_.first, planes_.count);
    if (repeatsEdges) {
        ExtendEdges(layout_, inside);
    }
}

}  // namespace Welkin

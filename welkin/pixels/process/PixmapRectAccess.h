// Plain row pointers for any rectangle of any pixmap: in place when it lies inside one tile, else through a buffer.
#pragma once

#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/PixmapTileCursor.h"

namespace Welkin {

// What the part of a rectangle outside its pixmap holds.
enum class EdgeMode { kUndefined, kZero, kRepeat };

enum class Buffering { kWhenNeeded, kAlways };

class PixmapRectAccess {
public:
    PixmapRectAccess(const CPixmap& pixmap, const CIntRect& rect, int firstPlane = 0, int planeCount = kAllPlanes,
                     EdgeMode edgeMode = EdgeMode::kZero, Buffering buffering = Buffering::kWhenNeeded);
    // Flushes, but cannot report a failure: a writer calls Flush itself.
    ~PixmapRectAccess();
    PixmapRectAccess(const PixmapRectAccess&) = delete;
    PixmapRectAccess& operator=(const PixmapRectAccess&) = delete;

    // Flushes and moves on; the same rectangle is read again only when forced. An empty one, or a failure, closes.
    void SetRect(const CIntRect& rect, bool force = false);
    // Addresses the corner of the rectangle.
    [[nodiscard]] const PixelPlaneLayout& GetLayout() const { return layout_; }

    // To be called after writing.
    void MarkDirty();
    // Writes a changed buffer back to the pixmap.
    void Flush();
    // Flushes, then gives up the tiles and the buffer.
    void Close();

private:
    enum class State { kClosed, kDirect, kBuffered, kBufferChanged };

    void OpenDirect();
    void OpenBuffered();

    const CPixmap& pixmap_;
    PlaneRange planes_;
    EdgeMode edgeMode_;
    Buffering buffering_;
    PixmapTileCursor cursor_;
    CMemoryPixmap buffer_;
    PixelPlaneLayout layout_;
    CIntRect rect_{};
    State state_ = State::kClosed;
};

}  // namespace Welkin

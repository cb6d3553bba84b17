// The cursors that views, controls and tools share. Each is made on first use and lives until the module unloads.
#pragma once

#include "welkin/views/interaction/CCursor.h"

namespace Welkin {

[[nodiscard]] CCursor& GetArrowCursor();
[[nodiscard]] CCursor& GetIBeamCursor();
[[nodiscard]] CCursor& GetCrosshairCursor();
[[nodiscard]] CCursor& GetDottedCrosshairCursor();

[[nodiscard]] CCursor& GetOpenHandCursor();
[[nodiscard]] CCursor& GetClosedHandCursor();
[[nodiscard]] CCursor& GetZoomInCursor();
[[nodiscard]] CCursor& GetZoomOutCursor();
[[nodiscard]] CCursor& GetZoomLimitCursor();

[[nodiscard]] CCursor& GetResizeVerticalCursor();
[[nodiscard]] CCursor& GetResizeHorizontalCursor();
// From the top left to the bottom right, and across that.
[[nodiscard]] CCursor& GetResizeDiagonalCursor();
[[nodiscard]] CCursor& GetResizeAntiDiagonalCursor();
[[nodiscard]] CCursor& GetColumnSplitCursor();
[[nodiscard]] CCursor& GetRowSplitCursor();

// An arrow with a small four-way cross, and such a cross by itself.
[[nodiscard]] CCursor& GetMoveCursor();
[[nodiscard]] CCursor& GetFourWayMoveCursor();
// For dragging a value on its label.
[[nodiscard]] CCursor& GetScrubCursor();
// Has no image: setting it leaves the cursor as it is.
[[nodiscard]] CCursor& GetCellDragCursor();

inline constexpr unsigned kWaitFrameCount = 8;

// Turns by one frame each time it is set.
class CWaitCursor final : public CCursor {
public:
    // Makes all the frames, since how far a wait turns depends on how long it lasts: one made in mid-turn would hold
    // the wheel up, and a long wait would leave the process with more cursors than a short one.
    CWaitCursor();

    void Set() override;
    void Reset() override;

private:
    unsigned frame_ = kWaitFrameCount - 1;
};

[[nodiscard]] CCursor& GetWaitCursor();
// Frames wrap around.
[[nodiscard]] CCursor& GetWaitFrameCursor(unsigned frame);

}  // namespace Welkin

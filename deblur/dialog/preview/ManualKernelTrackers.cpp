/*
 * Applies the pointer's movement to the working kernel and invalidates the preview where the
 * kernel was and where it is now. Adding and resizing share DragEnd, while moving shifts the whole
 * region.
 */
#include "deblur/dialog/preview/ManualKernelTrackers.h"

#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/StrokeGeometry.h"

namespace Project {

bool ManualKernelTracker::DragEnd(KernelStroke stroke, StrokeEnd end) {
    const CFloatPoint fixed = end == &KernelStroke::start ? stroke.end : stroke.start;
    const std::optional<CFloatPoint> placed = StrokeLimits::ForImage().PlaceEnd(fixed, CFloatPoint(GetCurrentPixel()));
    if (!placed) {
        return false;
    }
    stroke.*end = *placed;
    // Taken before the kernel changes, since otherwise the old outline could not be erased.
    const CFloatRect previous = working_.GetRegion();
    working_.SetFromPoints(stroke.start, stroke.end);
    GetDialog()->ShowManualKernel(stroke.start, stroke.end);
    pane_.InvalidateImageRects(previous, working_.GetRegion());
    return true;
}

bool PAddManualKernelTracker::Drag() {
    // The stroke starts with both ends at the press, so DragEnd holds the start and places the
    // end.
    const CFloatPoint pressed(GetPressedPixel());
    return DragEnd({pressed, pressed}, &KernelStroke::end);
}

bool PMoveManualKernelTracker::Drag() {
    // Each move is reckoned from the region at the start of the drag, not from the last step.
    const std::optional<CFloatRect> moved = MoveWithPointer(startRegion_);
    if (moved) {
        pane_.InvalidateImageRects(working_.GetRegion(), *moved);
        working_.SetRegion(*moved);
    }
    return moved.has_value();
}

}  // namespace Project

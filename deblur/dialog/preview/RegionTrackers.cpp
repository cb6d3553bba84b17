/*
 * Runs the drags that draw, move and resize a kernel's region. Each Drag() works out a region from
 * the pointer and either the press or the region at the start, and hands it to ShowRegion, which
 * repaints, changes the kernel and updates the info window. The kernel is thus altered while the
 * drag goes on, and startRegion_ keeps what it had before.
 */
#include "deblur/dialog/preview/RegionTrackers.h"

#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/filter/model/ImageArea.h"
#include "deblur/filter/model/PKernel.h"
#include "deblur/filter/run/PFilter.h"

namespace Project {

namespace {

constexpr CDoublePoint kInfoOffset(20, -40);
// Only the horizontal distance starts a region. In view units.
constexpr double kStartDistance = 5;

}  // namespace

RegionTracker::RegionTracker(PPreviewPane& pane, PKernel& kernel, InfoMode mode)
    : PreviewTracker(pane), startRegion_(kernel.GetRegion()), kernel_(kernel), info_(GetFilter()) {
    info_.SetMode(mode);
}

bool RegionTracker::TrackStarted() {
    info_.Open();
    return true;
}

int RegionTracker::GetKernelSize() const {
    return kernel_.GetSettings().kernelSize;
}

void RegionTracker::ShowRegion(const CIntRect& region, bool largeEnough) {
    // Must come before SetRegion: the kernel still holds the old region here, whose place needs
    // repainting too.
    pane_.InvalidateImageRects(kernel_.GetRegion(), CFloatRect(region));
    kernel_.SetRegion(CFloatRect(region));

    info_.SetLargeEnough(largeEnough);
    info_.SetRegion(region);
    info_.ShowAt(CDoublePoint::RoundDoublePoint(GetMouseLocation() + pane_.LogicalToDevice(kInfoOffset)));
}

bool PAddKernelRegionTracker::Drag() {
    moved_ = true;
    // Once started, a region stays so even if the pointer comes back. A distance of exactly 5 is
    // not enough.
    started_ = started_ || std::abs(current_.position.x - start_.position.x) > kStartDistance;
    if (started_) {
        const CIntRect region = SpanRegion(CIntPoint::FloorDoublePoint(GetPressedPixel()),
                                           CIntPoint::FloorDoublePoint(GetCurrentPixel()), GetImageRect());
        ShowRegion(region, IsRegionLargeEnough(region, GetKernelSize()));
    }
    return started_;
}

CIntRect PAddKernelRegionTracker::GetFinishedRegion() const {
    return FinishRegion(CIntPoint::FloorDoublePoint(GetPressedPixel()), CIntPoint::FloorDoublePoint(GetCurrentPixel()),
                        GetKernelSize(), GetImageRect());
}

bool PMoveKernelRegionTracker::Drag() {
    // Taken from the start region on each move, so that rounding does not add up.
    const std::optional<CFloatRect> moved = MoveWithPointer(CFloatRect(startRegion_));
    if (moved) {
        ShowRegion(CIntRect(*moved));
    }
    return moved.has_value();
}

bool PMoveRegionHandlerTracker::Drag() {
    const CIntPoint offset = CIntPoint::RoundDoublePoint(GetPixelOffset());
    // When there is no usable result, the last region shown stays.
    if (const auto resized = ResizeRegion(startRegion_, handle_, offset, GetKernelSize(), GetImageRect())) {
        ShowRegion(*resized);
    }
    return true;
}

}  // namespace Project

/*
 * Works out which control or handle of a kernel's region lies under a view point. A RegionControls
 * is a short-lived view of one kernel: it fixes the region's place in the pane when built, but
 * asks the kernel for its state at each test. The two free functions build them as needed, one for
 * every kernel in order, the other for the active kernel alone.
 */
#include "deblur/dialog/preview/RegionControls.h"

#include "deblur/dialog/preview/OverlayGeometry.h"
#include "deblur/dialog/preview/OverlayMarks.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PreviewContext.h"

namespace Project {

namespace {

using enum RegionControl;

// From the region's centre.
CDoubleRect GetRelativeBox(RegionControl control) {
    // In view units, so the controls keep their size at any zoom. With the centre at (100, 80),
    // the start button covers (107, 84) to (123, 100). It overlaps the poor-kernel icon, but the
    // two never show together: one needs a kernel image, the other needs none.
    switch (control) {
        case kKnob: return {-10, -10, 10, 10};
        case kPoorKernelIcon: return {7, 4, 29, 22};
        case kCancelButton: return {22, 11, 37, 26};
        case kStartButton: return {7, 4, 23, 20};
        case kProgressBar: return {-20, 15, 20, 22};
        case kNone: break;
    }
    return {};
}

}  // namespace

RegionControls::RegionControls(const PPreviewPane& pane, const PKernel& kernel)
    : kernel_(kernel),
      rect_(pane.ImageToViewRect(kernel.GetRegion())),
      active_(&kernel == Collection().GetActiveKernel()) {}

bool RegionControls::Has(RegionControl control) const {
    const bool estimating = kernel_.IsEstimating();
    // A region that is empty in the view has no controls at all.
    switch (rect_.IsEmpty() ? kNone : control) {
        case kKnob: return true;
        case kPoorKernelIcon: return !estimating && kernel_.HasKernelImage() && !kernel_.HasValidKernel();
        case kStartButton: return active_ && !estimating && !kernel_.HasKernelImage();
        case kCancelButton:
        case kProgressBar: return active_ && estimating;
        case kNone: break;
    }
    return false;
}

CDoubleRect RegionControls::GetBox(RegionControl control) const {
    return GetRelativeBox(control) + rect_.Center();
}

RegionControl RegionControls::FindControl(CDoublePoint point) const {
    // The order settles overlaps: a point 8 right of and 6 below the centre lies in both the
    // knob's box and the icon's, and goes to the knob.
    for (const RegionControl control : {kKnob, kPoorKernelIcon, kCancelButton, kStartButton, kProgressBar}) {
        if (Touches(GetBox(control), point) && Has(control)) {
            return control;
        }
    }
    return kNone;
}

std::optional<RegionHandle> RegionControls::FindHandle(CDoublePoint point) const {
    // Only the active kernel can be resized, and only if it is of the estimated type.
    if (!active_ || rect_.IsEmpty() || kernel_.GetKernelType() != KernelType::kEstimated) {
        return {};
    }
    for (const RegionHandle handle : kRegionHandles) {
        // Tests a square around the handle's point, its edge excluded. In a region so small that
        // these squares overlap, the first handle in the list wins.
        if (LargerExtent(point - handle.On(rect_)) < kHandleHalfSide) {
            return handle;
        }
    }
    return {};
}

RegionHit FindRegionAt(const PPreviewPane& pane, CDoublePoint point) {
    // Where regions overlap, the first kernel in the collection's order that has a control at the
    // point takes the hit.
    for (PKernel* kernel : Collection().GetKernelsOrdered()) {
        if (const RegionControl control = RegionControls(pane, *kernel).FindControl(point); control != kNone) {
            return {kernel, control};
        }
    }
    return {};
}

std::optional<RegionHandle> FindActiveHandleAt(const PPreviewPane& pane, CDoublePoint point) {
    const PKernel* active = Collection().GetActiveKernel();
    return active != nullptr ? RegionControls(pane, *active).FindHandle(point) : std::nullopt;
}

}  // namespace Project

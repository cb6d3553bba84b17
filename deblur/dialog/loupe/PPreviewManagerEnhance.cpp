// Estimating a kernel where the loupe is.
#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/ButtonPress.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "deblur/filter/run/PFilter.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Project {
namespace {

// The kernel is applied before the list starts on it. Without a list view it is still applied, but
// no estimation begins.
void ApplyAndEstimateActiveKernel() {
    Collection().ActivateKernel(Collection().GetActiveIndex());
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->StartActiveEstimation();
    }
}

}  // namespace

// With no kernel the button is on offer, because EstimateAtLoupe then adds one. An estimated
// kernel qualifies once it is idle and the loupe has left the position stored in its settings:
// stored at (100, 200), it stays out until centre_ differs from that.
bool PPreviewManager::CanEnhance() const {
    const PKernel* kernel = Collection().GetActiveKernel();
    return !kernel || (kernel->GetKernelType() == KernelType::kEstimated && !kernel->IsEstimating() &&
                       kernel->GetSettings().loupePosition != centre_);
}

CUtf8String PPreviewManager::GetEnhanceTip() const {
    return IsEnhanceEnabled() ? "$$$/Deblur/FloatingLoupeTip/EnhanceTip=Enhance at loupe location"
                              : "$$$/Deblur/FloatingLoupeTip/EnhanceFailedTip=No enough features nearby";
}

CFloatRect PPreviewManager::FindRegionAtLoupe() const {
    return Collection().FindRegionAt(CFloatPoint(centre_));
}

// Caches the outcome of the search, since DrawEnhanceButton picks its icon from noRegion_ and does
// not search while drawing.
void PPreviewManager::UpdateRegionAvailability() {
    noRegion_ = FindRegionAtLoupe().IsEmpty();
}

void PPreviewManager::MarkNoRegion() {
    noRegion_ = true;
    Refresh();
}

void PPreviewManager::EnhanceAtLoupe(const CMouseEvent& press, const CDoubleRect& button) {
    // DrawEnhanceButton shows the pressed icon while this is set, which lasts until the function
    // returns and so covers the start of the estimation too.
    const ScopedValue pressed(enhancing_, true);
    Refresh();
    if (TrackButtonPress(*GetShownView(), press, button)) {
        EstimateAtLoupe();
    }
    Refresh();
}

void PPreviewManager::EstimateAtLoupe() {
    // Not every move of the loupe is followed by a search, and to a kernel an empty region means the whole image.
    const CFloatRect region = FindRegionAtLoupe();
    if (region.IsEmpty()) {
        MarkNoRegion();
        return;
    }

    KernelCollection& kernels = Collection();
    const ParameterSet& parameters = Parameters();
    // The cast gives null for a missing kernel and for one of another class, such as a manual one.
    // Both cases go on to add a new kernel.
    auto* kernel = dynamic_cast<PEstimatedKernel*>(kernels.GetActiveKernel());
    // Without the list in sight, a second applied kernel would be a hidden one.
    if (!parameters.advancedOpen && (!kernels.IsActive(kernel) || kernels.GetActiveCount() > 1)) {
        // This takes the current kernel out as well. ApplyAndEstimateActiveKernel applies it again
        // by its index.
        kernels.DeactivateAll();
    }

    if (kernel) {
        kernel->SetRegion(region);
        ApplyAndEstimateActiveKernel();
        kernel->ChangeSettingsAtLoupe(kChangeRegion, {});
    } else {
        PEstimatedKernel added(CIntRect(region), parameters.defaultSettings);
        // Set before the task gets the kernel's address, so that CanEnhance can tell later whether
        // the loupe has moved on.
        added.GetSettings().loupePosition = centre_;
        GetFilter()->GetTaskStack()->Do(std::make_unique<PAddKernelTask>(&added, kNoKernel));
        // Relies on the task having made the new kernel the current one, as it works on the active
        // index.
        ApplyAndEstimateActiveKernel();
    }
    GetDialog()->RefreshAndInvalidate(RefreshWhen::kKernelsExist);
}

bool PPreviewManager::IsEstimating() const {
    const PKernel* kernel = Collection().GetActiveKernel();
    return kernel && kernel->IsEstimating();
}

void PPreviewManager::CancelEstimation() {
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->CancelEstimation();
    }
    Refresh();
}

}  // namespace Project

// The list, the active set and the invalidation of what is computed from them.
#include "deblur/filter/model/KernelCollection.h"

#include <algorithm>

#include "deblur/engine/deconvolve/hyperLaplacianTableCache.h"
#include "deblur/engine/image/parallel.h"
#include "deblur/filter/model/ImageArea.h"
#include "deblur/filter/model/KernelTasks.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/FilterDialog.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PResult.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/storage/CDirectory.h"

namespace Project {
namespace {

// Empty when there is none: the tables are then computed in every run.
std::string FindTableCacheFolder() {
    // This runs in the constructor's initializer list, where an exception that got out would leave
    // no collection at all.
    try {
        return GetFilter()->GetPreferencesFolder().GetPath().ToStdString();
    } catch (const CException&) {
        return {};
    }
}

void AdoptHostCoreCount() {
    const HostProperty cores{
        .key = Kolvarium::Property::kProcessorCores, .index = 1, .signature = Kolvarium::kMachineSignature};
    if (const std::optional<intptr_t> count = GetFilter()->GetSimpleProperty(cores)) {
        ZanthDeblur::setMathThreadCount(static_cast<int>(*count));
    }
}

void MoveToFront(std::vector<PKernel*>& kernels, const PKernel* first) {
    // Stable, so that the others keep their list order. When `first` is null or not among the
    // kernels, as with an active kernel that is not applied, nothing moves.
    std::ranges::stable_partition(kernels, [first](const PKernel* kernel) { return kernel == first; });
}

}  // namespace

KernelCollection::KernelCollection()
    : tableCache_(std::make_unique<ZanthDeblur::hyperLaplacianTableCache>(FindTableCacheFolder())) {
    AdoptHostCoreCount();
}

KernelCollection::~KernelCollection() = default;

PKernel* KernelCollection::GetKernel(int index) const {
    return index >= 0 && index < GetKernelCount() ? kernels_[index].get() : nullptr;
}

int KernelCollection::IndexOf(const PKernel* kernel) const {
    const auto found = std::ranges::find(kernels_, kernel, &std::unique_ptr<PKernel>::get);
    return found == kernels_.end() ? kNoKernel : static_cast<int>(found - kernels_.begin());
}

void KernelCollection::InsertKernel(std::unique_ptr<PKernel> kernel, int index) {
    // GetKernel doubles as the range check: kNoKernel and any index past the end append.
    kernels_.insert(GetKernel(index) ? kernels_.begin() + index : kernels_.end(), std::move(kernel));
    DiscardSavedActiveSet();
}

// `to` is the final position, counted once the kernel is out. In A B C, moving 0 to 1 gives B A C;
// moving 0 to 2 finds no index 2 in the shortened list and appends, for B C A. The object itself
// stays put, so the raw pointers in the active set hold.
void KernelCollection::MoveKernel(int from, int to) {
    if (!GetKernel(from) || !GetKernel(to)) {
        return;
    }
    std::unique_ptr<PKernel> kernel = std::move(kernels_[from]);
    kernels_.erase(kernels_.begin() + from);
    InsertKernel(std::move(kernel), to);
}

std::unique_ptr<PKernel> KernelCollection::DetachKernel(int index) {
    if (!GetKernel(index)) {
        return nullptr;
    }
    // Comes first, because it finds the kernel by its index and so needs it still in the list.
    DeactivateKernel(index);
    std::unique_ptr<PKernel> kernel = std::move(kernels_[index]);
    kernels_.erase(kernels_.begin() + index);
    kernel->CancelEstimation();
    kernel->JoinDetailThread();
    kernel->MarkDetailStale();  // Out of the list, it hears of no change of the parameters.

    // With three kernels and the last one active, taking out index 0 shifts the active index from
    // 2 to 1, and taking out index 2 selects the new last kernel, also 1. With a single kernel, 0
    // becomes -1, which is kNoKernel.
    if (activeIndex_ > index || activeIndex_ == GetKernelCount()) {
        --activeIndex_;
    }
    DiscardSavedActiveSet();
    return kernel;
}

void KernelCollection::AddSuggestedKernel() {
    const CIntRect image = GetImageRect();
    // In a 3000 x 1500 image this is 2000 x 1500, from x = 500. If nothing is cut off, the kernel
    // gets an empty rectangle in place of the image's.
    const CIntRect middle = LimitEstimationRegion(image);
    InsertKernel(std::make_unique<PEstimatedKernel>(middle == image ? CIntRect() : middle, GetSettingsForNewKernel()),
                 kNoKernel);
    ActivateKernel(GetKernelCount() - 1);
}

void KernelCollection::Clear() {
    applied_.clear();
    kernels_.clear();
    activeIndex_ = kNoKernel;
    DiscardSavedActiveSet();
    detail_.Join();
    detail_.Discard();
}

PKernel* KernelCollection::GetActiveKernel() const {
    FilterDialog* dialog = GetFilter()->GetDialog();
    return dialog && dialog->IsTwoUpShown() ? nullptr : GetKernel(activeIndex_);
}

const KernelSettings& KernelCollection::GetSettingsForNewKernel() const {
    const PKernel* active = GetActiveKernel();
    // The 2-up view has no active kernel, so a new one then starts from the defaults.
    return active ? active->GetSettings() : GetFilter()->GetParameterSet()->defaultSettings;
}

std::vector<PKernel*> KernelCollection::GetKernelsOrdered() const {
    std::vector<PKernel*> kernels(kernels_.size());
    std::ranges::transform(kernels_, kernels.begin(), &std::unique_ptr<PKernel>::get);
    MoveToFront(kernels, GetKernel(activeIndex_));
    return kernels;
}

std::vector<PKernel*> KernelCollection::GetActiveKernelsOrdered() const {
    std::vector<PKernel*> kernels = GetAppliedKernels();
    MoveToFront(kernels, GetKernel(activeIndex_));
    return kernels;
}

std::vector<PKernel*> KernelCollection::GetAppliedKernels() const {
    std::vector<PKernel*> applied;
    // Walks the list and not applied_, which is sorted by address. The order matters: the first
    // kernel here supplies the deconvolution options.
    for (const auto& kernel : kernels_) {
        if (IsActive(kernel.get())) {
            applied.push_back(kernel.get());
        }
    }
    return applied;
}

int KernelCollection::GetMaxKernelSize() {
    constexpr int kLeast = 11;
    constexpr int kMost = 199;
    // A shorter side of 900 gives 300 and so 299; 20 gives 6, raised to 11; 1200 gives 400, cut to
    // 199. Both limits are odd, so making an even number odd cannot leave the range.
    const int third = std::clamp(GetShorterImageSide() / 3, kLeast, kMost);
    return third % 2 == 0 ? third - 1 : third;
}

int KernelCollection::GetDefaultKernelSize() const {
    return defaultKernelSize_ != 0 ? defaultKernelSize_ : DefaultKernelSize(KernelSizeMode::kSmall);
}

bool KernelCollection::IsAnyEstimating() const {
    return std::ranges::any_of(applied_, &PKernel::IsEstimating);
}

bool KernelCollection::IsIdle() const {
    return std::ranges::none_of(kernels_, &PKernel::IsEstimating);
}

bool KernelCollection::IsWorkspaceModified() const {
    // Undoing back to the saved position makes the workspace count as unmodified again.
    return GetFilter()->GetTaskStack()->GetUndoPosition() != savedUndoPosition_;
}

void KernelCollection::ActivateKernel(int index) {
    const PKernel* kernel = GetKernel(index);
    if (kernel && applied_.insert(kernel).second && kernel->IsUsable()) {
        InvalidateResults();
    }
}

void KernelCollection::DeactivateKernel(int index) {
    const PKernel* kernel = GetKernel(index);
    // An index outside the list gives null, which ActivateKernel does not insert: erase then
    // returns 0 and the pointer is not followed.
    if (applied_.erase(kernel) > 0 && kernel->IsUsable()) {
        InvalidateResults();
    }
}

void KernelCollection::DeactivateAll() {
    if (!applied_.empty()) {
        applied_.clear();
        InvalidateResults();
    }
}

void KernelCollection::SaveActiveSet(int soloIndex) {
    savedApplied_ = applied_;
    soloIndex_ = soloIndex;
}

void KernelCollection::RestoreActiveSet() {
    // Needs SaveActiveSet first, with no edit of the list since. Otherwise the saved set is empty,
    // and so becomes the active one.
    applied_ = savedApplied_;
    InvalidateResults();
    DiscardSavedActiveSet();
}

void KernelCollection::DiscardSavedActiveSet() {
    savedApplied_.clear();
    soloIndex_ = kNoKernel;
}

int KernelCollection::CountAppliedKernels() const {
    return static_cast<int>(std::ranges::count_if(applied_, &PKernel::IsUsable));
}

int KernelCollection::GetLargestActiveKernelSize() const {
    int largest = 0;
    for (const PKernel* kernel : applied_) {
        if (kernel->IsUsable()) {
            largest = std::max(largest, kernel->GetKernelImage().cols);
        }
    }
    return largest;
}

void KernelCollection::InvalidateResults(RoughResult rough) {
    // Marked even with Preview off: the flag below postpones only the hub's stages.
    detail_.MarkStale();

    PImageHub& hub = *GetFilter()->GetImageHub();
    const bool previewing = GetFilter()->GetParameterSet()->preview;
    // Remembers the work that is put off; ResumeResults catches up by calling this again with
    // Preview on, which clears the flag.
    resultsStale_ = !previewing;
    if (previewing) {
        if (rough == RoughResult::kInvalidate) {
            hub.GetRoughResult()->Invalidate();
        }
        hub.GetPreviewResult()->Invalidate();
        hub.GetFullResult()->Invalidate();
    }
    if (FilterDialog* dialog = GetFilter()->GetDialog()) {
        dialog->DidInvalidateResults();
    }
    if (previewing) {
        // Last, when the stages are invalid and the dialog has been told, so the restarted
        // previews do not meet old results.
        hub.RestartPreviews(rough == RoughResult::kKeep ? RoughPreview::kSkip : RoughPreview::kRedo);
    }
}

void KernelCollection::ResumeResults() {
    if (resultsStale_ && GetFilter()->GetParameterSet()->preview) {
        InvalidateResults();
    } else {
        GetFilter()->GetImageHub()->RestartPreviews();
    }
}

void KernelCollection::RefreshFullResultIfStale() {
    if (resultsStale_) {
        // The flag stays set, because the rough and preview results are still old and wait for
        // ResumeResults.
        GetFilter()->GetImageHub()->GetFullResult()->Invalidate();
    }
}

const CPixmap* KernelCollection::RenderDetailedPreview(const CIntRect& rect) {
    const std::vector<PKernel*> applied = GetAppliedKernels();
    if (applied.size() <= 1) {
        // A single kernel renders with its own loupe deblur; detail_ serves two or more. Unusable
        // applied kernels count here too.
        return applied.empty() ? nullptr : applied.front()->RenderDetailedPreview(rect);
    }
    const auto fill = [this](DeconvolutionSettings& settings) { FillDeconvolutionSettings(settings, 1); };
    return &detail_.Render({.rect = rect, .margin = GetLargestActiveKernelSize(), .fillSettings = fill});
}

void KernelCollection::AdoptDetailResult(const PKernel& kernel, const CPixmap& result) {
    if (GetActiveCount() == 1 && IsActive(&kernel)) {
        detail_.Adopt(result);
    }
}

void KernelCollection::MarkAllDetailsStale() {
    for (const auto& kernel : kernels_) {
        kernel->MarkDetailStale();
    }
    detail_.MarkStale();
}

void KernelCollection::JoinDetailThreads() {
    for (const auto& kernel : kernels_) {
        kernel->JoinDetailThread();
    }
    JoinCollectionDetailThread();
}

}  // namespace Project

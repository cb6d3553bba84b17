/*
 * Holds a kernel image with its region and settings, and turns changes to them into undo steps.
 * Callers write new values into the settings and then call ChangeSettings, which opens a step in
 * pendingTask_ or joins the one already there. A step that needs no new estimation is committed at
 * once; others wait until CommitSettingsTask puts them on the task stack or DiscardSettingsTask
 * drops them. The estimated settings follow the current ones at each commit.
 */
#include "deblur/filter/model/PKernel.h"

#include <algorithm>
#include <limits>

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/measures.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/KernelStream.h"
#include "deblur/filter/model/KernelTasks.h"
#include "deblur/filter/run/FilterDialog.h"
#include "deblur/filter/run/PFilter.h"
#include "welkin/graphics/ports/CImage.h"

namespace Project {

PKernel::PKernel(const CIntRect& region, const KernelSettings& settings)
    : region_(region), requestedRegion_(region), settings_(settings), estimatedSettings_(settings) {
    settings_.loupePosition = {};
}

PKernel::PKernel(const LegacyKernelRecord& record) : PKernel({}, record.settings) {
    kernelImage_ = record.image;
    region_ = record.region;
}

// The copy has no pending step, so the other's current settings count as its committed ones.
// Sharing the pixels works because SetKernelImage replaces the matrix and does not write into it.
PKernel::PKernel(const PKernel& other)
    : kernelImage_(other.kernelImage_),
      region_(other.region_),
      requestedRegion_(other.requestedRegion_),
      estimatedRegion_(other.estimatedRegion_),
      settings_(other.settings_),
      estimatedSettings_(other.settings_) {}

PKernel::~PKernel() = default;

// Sets the requested region too, unlike SetFittedRegion, so a later fit starts from here.
void PKernel::SetRegion(const CFloatRect& region) {
    requestedRegion_ = region_ = CIntRect(region);
}

// The clone detaches the kernel from the caller's buffer, which may be reused or freed. An empty
// image removes the kernel.
void PKernel::SetKernelImage(const ZanthDeblur::matrix& image) {
    MarkDetailStale();
    kernelImage_ = image.empty() ? ZanthDeblur::matrix() : image.clone();
}

bool PKernel::HasValidKernel() const {
    return HasKernelImage() && ZanthDeblur::isKernelPlausible(kernelImage_);
}

// Acceptance by the user skips the plausibility test, but an image is needed in either case.
bool PKernel::IsUsable() const {
    return settings_.acceptUnvalidated ? HasKernelImage() : HasValidKernel();
}

void PKernel::DrawIntoImage(CImage& image) const {
    constexpr uint32_t kOpaque = 0xFF000000;
    constexpr uint32_t kOneGreyLevel = 0x010101;

    PixelPlaneLayout pixels;
    image.GetPixmap().LayoutAllPlanes(pixels);
    // Never 0, so that a kernel of zeros draws black.
    const double largest = std::max(ZanthDeblur::maxValue(kernelImage_), std::numeric_limits<float>::min());
    for (int y = 0; y < std::min(kernelImage_.rows, pixels.height); ++y) {
        auto* row = pixels.GetRow<uint32_t>(0, y);
        for (int x = 0; x < std::min(kernelImage_.cols, pixels.width); ++x) {
            // With a largest value of 0.2, a value of 0.05 gives 63.75, cut to 63, and the pixel
            // 0xFF3F3F3F. Negative values become black.
            const double level = std::clamp(kernelImage_(y, x) * 255.0 / largest, 0.0, 255.0);
            row[x] = kOpaque | static_cast<uint32_t>(level) * kOneGreyLevel;
        }
    }
}

void PKernel::ChangeSettings(ChangeMask mask, CObjID source) {
    // The pending step already holds the state before the first change, so only the source of the
    // latest one is noted.
    if (pendingTask_) {
        pendingTask_->SetControlId(source);
        return;
    }
    const int index = GetFilter()->GetKernelCollection()->IndexOf(this);
    if (index == kNoKernel) {
        return;  // Adding it will be the undo step.
    }

    // The step holds the whole kernel, so that undo restores it however the caller wrote the new values. Only an
    // estimate that is under way, or that an estimated kernel still lacks, comes from elsewhere and stays, with the
    // settings that it is made from.
    const bool changesImage = KernelSettings::NeedsReestimation(mask);
    const bool estimateToCome = IsEstimating() || (GetKernelType() == KernelType::kEstimated && !HasKernelImage());
    const auto estimate = estimateToCome && !changesImage ? PKernelSettingsTask::Estimate::kKept
                                                          : PKernelSettingsTask::Estimate::kExchanged;
    pendingTask_ = std::make_unique<PKernelSettingsTask>(index, kChangeAll, source, estimate);
    if (KernelSettings::ChangesDeconvolution(mask)) {
        MarkDetailStale();
    }
    // Moving a kernel that is not estimated leaves its image as it is, so that step is complete at
    // once. The same change to an estimated kernel waits for the new estimate.
    const bool onlyMoved = mask == kChangeRegion && GetKernelType() != KernelType::kEstimated;
    if (onlyMoved || !changesImage) {
        CommitSettingsTask();
    }
}

void PKernel::ChangeSettingsAtLoupe(ChangeMask mask, CObjID source) {
    ChangeSettings(mask, source);
    if (FilterDialog* dialog = GetFilter()->GetDialog()) {
        settings_.loupePosition = dialog->GetLoupeCenter();
    }
}

void PKernel::CommitSettingsTask() {
    if (!pendingTask_) {
        return;
    }
    // The kernel may have changed its place in the collection since the step was opened, so the
    // index is looked up again.
    pendingTask_->SetKernelIndex(GetFilter()->GetKernelCollection()->IndexOf(this));
    estimatedSettings_ = settings_;
    if (GetKernelType() == KernelType::kReadOnly) {
        estimatedRegion_ = region_;  // No estimation will ever do it.
    }
    GetFilter()->GetTaskStack()->Do(std::move(pendingTask_));
}

void PKernel::DiscardSettingsTask() {
    pendingTask_.reset();
}

bool PKernel::SetKernelSize(int size, CObjID source) {
    // An empty region means the whole image and sets no limit here. For a region of 60 by 40, size
    // 40 is accepted and 41 is refused with nothing changed.
    if (region_ != CIntRect() && size > std::min(region_.Width(), region_.Height())) {
        return false;
    }
    settings_.kernelSize = size;
    settings_.sizeMode = KernelSizeMode::kExplicit;
    // A region that had grown to fit an earlier size now counts as the one requested.
    requestedRegion_ = region_;
    if (FilterDialog* dialog = GetFilter()->GetDialog()) {
        dialog->DidChangeKernelSize();
    }
    ChangeSettings(kChangeSizeMode | kChangeKernelSize, source);
    return true;
}

// The margin is one kernel side. The fill callback reads the kernel when it is called, not now,
// and an adopted result is also passed on to the collection.
const CPixmap* PKernel::RenderDetailedPreview(const CIntRect& rect) {
    const auto fill = [this](DeconvolutionSettings& settings) {
        KernelCollection::FillSingleKernelSettings(*this, settings, 1);
    };
    const auto share = [this](const CPixmap& result) {
        GetFilter()->GetKernelCollection()->AdoptDetailResult(*this, result);
    };
    return &detail_.Render({.rect = rect, .margin = kernelImage_.cols, .fillSettings = fill, .didAdopt = share});
}

void PKernel::Read(CStream& stream) {
    // All three regions start equal, and both sets of settings too, so a loaded kernel counts as
    // fully committed.
    estimatedRegion_ = requestedRegion_ = region_ = ReadRegion(stream);
    settings_.Read(stream, kKernelFormatVersion);
    estimatedSettings_ = settings_;
    kernelImage_ = ReadKernelImage(stream);
}

// Read expects the same order after the type tag: region, settings, image.
void PKernel::Write(CStream& stream) const {
    stream.WriteUInt32(static_cast<uint32_t>(GetKernelType()));
    WriteRegion(stream, region_);
    settings_.Write(stream);
    WriteKernelImage(stream, kernelImage_);
}

}  // namespace Project

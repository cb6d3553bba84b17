// The automatic analysis: where kernels should be estimated, and how large they should be.
#include <algorithm>

#include "deblur/engine/analyse/blurSize.h"
#include "deblur/engine/analyse/noiseLevel.h"
#include "deblur/engine/analyse/regionSearch.h"
#include "deblur/filter/model/ImageArea.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/model/SourceLuminance.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PResult.h"
#include "deblur/filter/stages/PSource.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Project {
namespace {

using ZanthDeblur::pixelRect;
using ZanthDeblur::positionWeighting;

constexpr int kSearchImageSide = 1000;
constexpr size_t kSizeSampleCount = 3;
// Reach to each side of a sample's centre, so a window is at most 1500 x 1500.
constexpr float kSizeSampleReach = 750;
constexpr int kLastResortKernelSize = 10;

// The engine counts from the image's corner.
pixelRect ToEngineRect(const CIntRect& rect) {
    // Undone by FromEngineRect: with the corner at (40, 30), filter x = 100 is 60 to the engine.
    const CIntPoint corner = rect.TopLeft() - GetImageRect().TopLeft();
    return {corner.x, corner.y, rect.Width(), rect.Height()};
}

CIntRect FromEngineRect(const pixelRect& rect) {
    return CIntRect::FromOriginAndSize({rect.x, rect.y}, {rect.width, rect.height}) + GetImageRect().TopLeft();
}

ZanthDeblur::pixelSize GetImageSize() {
    const CIntRect image = GetImageRect();
    return {image.Width(), image.Height()};
}

bool IsSearchImageReduced() {
    return GetLongerImageSide() > kSearchImageSide;
}

CIntRect GetReducedSearchRect() {
    const float scale = ZanthDeblur::ratio(kSearchImageSide, GetLongerImageSide());
    const CIntPoint size(CFloatPoint(GetImageRect().Size()) * scale);
    // Keeps a very thin image from vanishing: 5000 x 2 is scaled by 0.2, which leaves a height of
    // 0.4.
    return {0, 0, std::max(size.x, 1), std::max(size.y, 1)};
}

ZanthDeblur::matrix CropReducedImage() {
    PImageHub& hub = *GetFilter()->GetImageHub();
    // The hub may still be reducing the image in idle time, so the crop waits for the end of that.
    // Once cropped, the reduced source has served its purpose.
    hub.FinishSearchSources();
    const LuminancePatch patch =
        CropSourceLuminance(GetReducedSearchRect(), KernelSettings::kNoSaturationTest, LuminanceSource::kSearch);
    hub.DropSearchSource();
    return patch.luminance;
}

int EstimateBlurSizeAround(const CFloatPoint& center) {
    // A negative inset grows the empty rectangle at the centre. Around (500, 2000) the window runs
    // from x = -250 to 1250, and an image that begins at 0 then cuts it to 0 to 1250.
    const CFloatRect window = CFloatRect::FromOriginAndSize(center, {}).InsetBy(-kSizeSampleReach, -kSizeSampleReach);
    const LuminancePatch patch = CropSourceLuminance(CIntRect(window.Intersection(CFloatRect(GetImageRect()))));
    return ZanthDeblur::estimateBlurSize(patch.luminance, GetImageSize());
}

}  // namespace

void KernelCollection::PrepareSearchSource() {
    if (searchImage_.empty() && IsSearchImageReduced()) {
        GetFilter()->GetImageHub()->GetSearchSource()->SetMapping(GetReducedSearchRect(), GetImageRect());
    }
}

void KernelCollection::EnsureSearchImage() {
    // The image also marks the noise estimate as made. It is therefore stored last: after an
    // exception on the way, the next call starts over.
    if (!searchImage_.empty()) {
        return;
    }
    PrepareSearchSource();
    const ZanthDeblur::matrix image =
        IsSearchImageReduced() ? CropReducedImage() : CropSourceLuminance(GetImageRect()).luminance;

    // Found in the possibly reduced image but given in full-size coordinates, so that the noise is
    // measured on the unreduced pixels.
    const CIntRect flattest = FromEngineRect(ZanthDeblur::findFlattestRegion(image, GetImageSize()));
    noiseEstimate_ = ZanthDeblur::estimateNoiseLevel(CropSourceLuminance(flattest).luminance);
    searchImage_ = image;
}

// The request need only say where to look. Empty when nothing is found.
CIntRect KernelCollection::FindRegion(ZanthDeblur::regionRequest request) {
    // Before the request is filled, because this sets noiseEstimate_.
    EnsureSearchImage();
    const KernelSettings& settings = GetSettingsForNewKernel();
    request.sourceSize = GetImageSize();
    request.kernelSize = {settings.kernelSize, settings.kernelSize};
    request.noiseKind = settings.sourceNoise;
    request.noiseLevel = noiseEstimate_;

    const std::optional<pixelRect> found = ZanthDeblur::findEstimationRegions(searchImage_, request);
    return found ? FromEngineRect(*found) : CIntRect();
}

std::unique_ptr<PEstimatedKernel> KernelCollection::FindNewRegion() {
    ZanthDeblur::regionRequest request;
    for (const auto& kernel : kernels_) {
        if (kernel->GetKernelType() == KernelType::kEstimated) {
            request.existingRegions.push_back(ToEngineRect(CIntRect(kernel->GetRegion())));
        }
    }
    // Without an estimated kernel in the list the search favours the middle of the image; kernels
    // of another type do not count.
    request.weighting = request.existingRegions.empty() ? positionWeighting::kCentre : positionWeighting::kNone;

    const CIntRect region = FindRegion(std::move(request));
    if (region.IsEmpty()) {
        return nullptr;
    }
    return std::make_unique<PEstimatedKernel>(LimitEstimationRegion(region), GetSettingsForNewKernel());
}

CFloatRect KernelCollection::FindRegionAt(const CFloatPoint& point) {
    const CIntPoint inImage = CIntPoint(point) - GetImageRect().TopLeft();
    const CIntRect region = FindRegion({.weighting = positionWeighting::kPoint, .point = {inImage.x, inImage.y}});
    return LimitEstimationRegion(CFloatRect(region));
}

// The middles of a few good regions, or else the image's.
std::vector<CFloatPoint> KernelCollection::FindSampleCenters() {
    // Each region stays in the list meanwhile, so that the next search avoids it.
    const ScopeExit removeSamples([this, count = kernels_.size()] { kernels_.resize(count); });
    std::vector<CFloatPoint> centers;
    while (centers.size() < kSizeSampleCount) {
        std::unique_ptr<PKernel> sample = FindNewRegion();
        if (!sample) {
            break;
        }
        centers.push_back(sample->GetRegion().Center());
        // Bypasses InsertKernel, which would discard a saved active set. The samples are not
        // applied either, so removing them leaves no pointers behind.
        kernels_.push_back(std::move(sample));
    }
    if (centers.empty()) {
        // Ensures at least one centre, because AutoEstimateKernelSize divides by their number.
        centers.push_back(CFloatRect(GetImageRect()).Center());
    }
    return centers;
}

void KernelCollection::AutoEstimateKernelSize() {
    const std::vector<CFloatPoint> centers = FindSampleCenters();
    int sum = 0;
    for (const CFloatPoint& center : centers) {
        sum += EstimateBlurSizeAround(center);
    }
    // Whole-number division: 15, 20 and 24 give 19. Stored in the parameter set too, where
    // GetSettingsForNewKernel finds it when no kernel is active.
    defaultKernelSize_ = sum / static_cast<int>(centers.size());
    GetFilter()->GetParameterSet()->defaultSettings.kernelSize = defaultKernelSize_;
}

void KernelCollection::AutoAddRegions() {
    ParameterSet& parameters = *GetFilter()->GetParameterSet();
    for (uint32_t added = 0; added < parameters.autoKernelCount;) {
        if (std::unique_ptr<PKernel> kernel = FindNewRegion()) {
            InsertKernel(std::move(kernel), kNoKernel);
            // Unless advancedOpen is set, the first new kernel alone is applied.
            if (added == 0 || parameters.advancedOpen) {
                ActivateKernel(GetKernelCount() - 1);
            }
            ++added;
        } else if (kernels_.empty() && parameters.defaultSettings.kernelSize != kLastResortKernelSize) {
            // An empty list has no active kernel, so the next search uses this default. The
            // condition lets this retry happen once; if nothing is found at this size either, the
            // loop ends.
            parameters.defaultSettings.kernelSize = kLastResortKernelSize;
        } else {
            return;
        }
    }
}

void KernelCollection::EstimateAutomatically() {
    Clear();
    // Before the search for a region, which takes its kernel size from the defaults now that the
    // list is empty.
    AutoEstimateKernelSize();
    std::unique_ptr<PEstimatedKernel> found = FindNewRegion();
    if (!found) {
        return;
    }
    PEstimatedKernel& kernel = *found;
    InsertKernel(std::move(found), kNoKernel);
    // Put in directly, without the invalidation and restarted previews of ActivateKernel; the full
    // result is invalidated below, after the estimation.
    applied_.insert(&kernel);
    kernel.StartEstimation(EstimationMode::kInline);
    GetFilter()->GetImageHub()->GetFullResult()->Invalidate();
}

}  // namespace Project

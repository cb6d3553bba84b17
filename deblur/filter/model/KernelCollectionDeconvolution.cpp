// From the applied kernels to the engine's deconvolution of one pixmap.
#include <algorithm>
#include <cstring>

#include "deblur/engine/deconvolve/latentEstimatorFastHyperLaplacian.h"
#include "deblur/engine/deconvolve/latentEstimatorWiener.h"
#include "deblur/filter/model/DeconvolutionSettings.h"
#include "deblur/filter/model/ImageArea.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/SampleRange.h"
#include "deblur/filter/run/PFilter.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/SampleOperations.h"

namespace Project {
namespace {

using ZanthDeblur::byteMatrix;

ZanthDeblur::kernelRecord MakeKernelRecord(const PKernel& kernel, const CIntPoint& origin) {
    // With a corner at (40, 30), a region starting at x = 100 is recorded from 60 for a reduced
    // stage, and from 100 at full scale, where the origin is (0, 0).
    const CIntRect region = CIntRect(kernel.GetRegion()) - origin;
    return {.kernel = kernel.GetKernelImage(),
            .region = {region.left, region.top, region.right, region.bottom},
            .smoothing = kernel.GetSettings().smoothing,
            .artifactSuppression = kernel.GetSettings().artifactSuppression,
            .isManual = kernel.GetKernelType() == KernelType::kManual};
}

void FillOptions(DeconvolutionSettings& settings, const KernelSettings& from, float scale) {
    const ParameterSet& parameters = *GetFilter()->GetParameterSet();
    // With artifact suppression off, Wiener is used whatever type the parameters name.
    settings.method = {
        .type = parameters.artifactSuppression ? parameters.deconvolutionType : DeconvolutionType::kWiener,
        .option1 = from.deconvolutionOption1,
        .option2 = from.deconvolutionOption2};
    settings.value = from.deconvolutionValue;
    settings.count = from.deconvolutionCount;
    settings.scale = scale;

    // DeblurTile takes the size of this mask as the number of colour planes, so a channel that is
    // not to be deblurred still gets its entry.
    settings.channelMask.clear();
    for (int channel = 0; channel < GetFilter()->GetChannelCount(); ++channel) {
        settings.channelMask.push_back(parameters.HasChannel(channel));
    }
}

bool FillFromKernels(DeconvolutionSettings& settings, const std::vector<const PKernel*>& kernels, float scale) {
    // Emptied before the early return: DeblurTile reads empty records as nothing to deconvolve and
    // copies every plane.
    settings.records.clear();
    if (kernels.empty()) {
        return false;
    }
    FillOptions(settings, kernels.front()->GetSettings(), scale);

    // Reduced stages count from the image's corner.
    const CIntPoint origin = scale < 1 ? GetImageRect().TopLeft() : CIntPoint();
    for (const PKernel* kernel : kernels) {
        if (kernel->IsUsable()) {
            settings.records.push_back(MakeKernelRecord(*kernel, origin));
        }
    }
    return !settings.records.empty();
}

// Room for a pixmap's first planes in its own layout, from the engine's pool: a tile's worth of fresh pages is slow.
byteMatrix AllocatePlanesLike(const CMemoryPixmap& pixmap, int planeCount) {
    // The planes lie below one another, padding included: row y of plane p is matrix row p *
    // height + y, so three planes of 256 rows make 768. StorePlane relies on this.
    return {pixmap.GetHeight() * planeCount, static_cast<int>(pixmap.GetRowBytes())};
}

byteMatrix CopyPlanesToEngineRange(const CMemoryPixmap& source, int planeCount) {
    const byteMatrix copy = AllocatePlanesLike(source, planeCount);
    const auto* samples = reinterpret_cast<const uint16_t*>(source.GetData());
    // Runs over the rows as one block, row padding too. The columns count bytes, hence the half:
    // 768 rows of 520 bytes are 199,680 samples. ptrdiff_t keeps the product out of int.
    std::transform(samples, samples + ptrdiff_t{copy.rows} * copy.cols / 2, reinterpret_cast<uint16_t*>(copy.data),
                   [](uint16_t sample) { return ToEngineRange(sample); });
    return copy;
}

// The result has the source's layout, and at 16 bits the engine's range.
byteMatrix DeconvolveColors(DeconvolutionSettings& settings, const CMemoryPixmap& source, int channelCount) {
    // Other depths are read straight from the source. The copy must live until run returns,
    // because that gets a bare pointer to it.
    const byteMatrix widened = source.GetDepth() == 16 ? CopyPlanesToEngineRange(source, channelCount) : byteMatrix();
    const byteMatrix result = AllocatePlanesLike(source, channelCount);
    const CIntRect bounds = source.GetBounds();

    // The estimator must exist by now; UpdateLatentEstimator supplies it. It gets its kernels
    // first, since run is handed pixels and layout alone.
    settings.estimator->setKernels(settings.records, settings.scale);
    settings.estimator->run({.source = widened.empty() ? source.GetData() : widened.data,
                             .destination = result.data,
                             .rect = {bounds.left, bounds.top, bounds.Width(), bounds.Height()},
                             .planeCount = channelCount,
                             .sourceRowBytes = result.cols,
                             .destinationRowBytes = result.cols,
                             .bitDepth = source.GetDepth()});
    return result;
}

// Stores one plane of DeconvolveColors's result, which lies over `bounds`, under `area`.
void StorePlane(const byteMatrix& result, const CIntRect& bounds, int plane, CMemoryPixmap& destination,
                const CIntRect& area) {
    PixelPlaneLayout rows;
    destination.LayoutPlanesInRect(rows, area, plane, 1);
    const CIntPoint offset = area.TopLeft() - bounds.TopLeft();
    for (int y = 0; y < rows.height; ++y) {
        // The result covers the source with its margin, the area a part of it. If the source
        // starts at (-20, -20) and is 300 high, plane 1 of an area at (0, 0) begins at row 320,
        // and at byte 40 with 16-bit samples.
        const uint8_t* row = &result(plane * bounds.Height() + offset.y + y, offset.x * rows.bytesPerSample);
        if (rows.depth == 16) {
            const auto* samples = reinterpret_cast<const uint16_t*>(row);
            std::transform(samples, samples + rows.width, rows.GetRow<uint16_t>(0, y),
                           [](uint16_t sample) { return ToHostRange(sample); });
        } else {
            std::memcpy(rows.GetRow(0, y), row, static_cast<size_t>(rows.width) * rows.bytesPerSample);
        }
    }
}

}  // namespace

bool KernelCollection::FillDeconvolutionSettings(DeconvolutionSettings& settings, float scale) const {
    const std::vector<PKernel*> applied = GetAppliedKernels();
    return FillFromKernels(settings, {applied.begin(), applied.end()}, scale);
}

bool KernelCollection::FillSingleKernelSettings(const PKernel& kernel, DeconvolutionSettings& settings, float scale) {
    // Does not ask whether the kernel is applied, so one outside the active set or the list works
    // too.
    return FillFromKernels(settings, {&kernel}, scale);
}

std::unique_ptr<ZanthDeblur::latentEstimator> KernelCollection::CreateLatentEstimator(DeconvolutionType type) const {
    switch (type) {
        case DeconvolutionType::kWiener: return std::make_unique<ZanthDeblur::latentEstimatorWiener>();
        case DeconvolutionType::kHyperLaplacian:
            // Both hyper-Laplacian kinds share the collection's tables, so such an estimator must
            // not outlive the collection.
            return std::make_unique<ZanthDeblur::latentEstimatorFastHyperLaplacian>(*tableCache_);
        default: return std::make_unique<ZanthDeblur::latentEstimatorFastHyperLaplacian_Old>(*tableCache_);
    }
}

void KernelCollection::UpdateLatentEstimator(DeconvolutionSettings& settings) const {
    // Compares the options as well as the type, so a changed option brings a new estimator too. A
    // changed value, count, scale or set of kernels does not.
    if (!settings.estimator || settings.estimatorMethod != settings.method) {
        settings.estimator = CreateLatentEstimator(settings.method.type);
        settings.estimatorMethod = settings.method;
    }
}

void KernelCollection::DeblurTile(DeconvolutionSettings& settings, CMemoryPixmap& destination,
                                  const CMemoryPixmap& source) {
    const CIntRect area = destination.GetBounds().Intersection(source.GetBounds());
    const int channelCount = settings.records.empty() ? 0 : static_cast<int>(settings.channelMask.size());
    // The engine gets all colour planes, even those the mask leaves out. With a mask of on, off,
    // on and a transparency plane, planes 0 and 2 are stored from the result, 1 and 3 copied from
    // the source.
    const byteMatrix deconvolved = channelCount > 0 ? DeconvolveColors(settings, source, channelCount) : byteMatrix();

    for (int plane = 0; plane < destination.GetPlaneCount(); ++plane) {
        if (plane < channelCount && settings.channelMask[plane]) {
            StorePlane(deconvolved, source.GetBounds(), plane, destination, area);
        } else {
            CopyPixmapPlanes(destination, source, area, area, plane, 1, plane, 1);
        }
    }
}

}  // namespace Project

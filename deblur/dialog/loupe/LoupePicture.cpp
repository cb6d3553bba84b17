/*
 * Fetches a loupe's pixels and builds its picture off screen. The source functions have the image
 * hub provide the wanted rectangle before they hand out its pixmap; the deblurred ones ask the
 * kernels and fall back to the source on null. LoupeCanvas converts such a piece at its own size,
 * stretches it into the view-sized image, and copies the finished picture to the port.
 */
#include "deblur/dialog/loupe/LoupePicture.h"

#include "deblur/dialog/loupe/LoupeGeometry.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/DisplayConversion.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PSource.h"
#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/views/core/CView.h"

namespace Project {
namespace {

LoupePixels OrSource(const CPixmap* deblurred, const CIntRect& rect) {
    return deblurred ? LoupePixels{*deblurred, rect} : GetSourcePixels(rect);
}

}  // namespace

LoupePixels GetSourcePixels(const CIntRect& rect) {
    PImageHub& hub = *GetFilter()->GetImageHub();
    hub.EnsureSourceRect(CDoubleRect(rect));
    return {hub.GetSource()->GetPixmap(), rect};
}

LoupePixels GetRoughSourcePixels(const CIntRect& rect) {
    PImageHub& hub = *GetFilter()->GetImageHub();
    const PSourceScaled& rough = *hub.GetSourceScaled();
    const CDoubleRect full(hub.GetFilterRect());
    const CDoubleRect reduced(rough.GetBounds());
    // The smaller ratio is used for both directions, so the piece keeps its proportions.
    const double ratio = std::min(reduced.Width() / full.Width(), reduced.Height() / full.Height());
    // With a filter rect of 4000 by 3000 at 0, 0 and a reduced source of 1000 by 750 at 0, 0, the
    // ratio is 0.25, and a span of 400..800 becomes 100..200.
    const CDoubleRect scaled = (CDoubleRect(rect) - full.TopLeft()) * ratio + reduced.TopLeft();
    const CIntRect piece = RoundToPixels(ShiftInto(scaled, reduced)).Intersection(rough.GetBounds());
    // A small rectangle can shrink to nothing in the reduced source; the full source then serves
    // instead.
    if (piece.IsEmpty()) {
        return GetSourcePixels(rect);
    }
    hub.EnsureSourceRect(CDoubleRect(piece), SourceResolution::kRough);
    return {rough.GetPixmap(), piece};
}

LoupePixels GetDeblurredPixels(const CIntRect& rect) {
    KernelCollection& kernels = Collection();
    return OrSource(kernels.HasUsableActiveKernel() ? kernels.RenderDetailedPreview(rect) : nullptr, rect);
}

LoupePixels GetDeblurredPixels(const CIntRect& rect, PKernel* kernel) {
    return OrSource(kernel && kernel->IsUsable() ? kernel->RenderDetailedPreview(rect) : nullptr, rect);
}

CImage& EnsureImage(std::unique_ptr<CImage>& image, CIntPoint size) {
    if (!image || image->GetPixmapBounds().Size() != size) {
        image = std::make_unique<CImage>(size.x, size.y);
    }
    return *image;
}

LoupeCanvas::LoupeCanvas(const CView& view) : view_(view) {}

LoupeCanvas::~LoupeCanvas() = default;

CImage& LoupeCanvas::GetImage() {
    const float scale = view_.GetScaleFactor();
    // The image is sized in device pixels: a view of 100 by 80 units at scale 1.5 gets 150 by 120.
    // The scale is set again on every call, because a new image does not have it yet.
    CImage& image = EnsureImage(image_, CIntRect(ScaleRectRounded(view_.GetBounds(), scale)).Size());
    SetDCScale(image.GetHDC(), scale);
    return image;
}

void LoupeCanvas::DrawPixels(const LoupePixels& pixels, const CDoubleRect& destination, bool maskFade) {
    CImage& converted = EnsureImage(converted_, pixels.rect.Size());
    DrawForDisplay(pixels.pixmap, pixels.rect, converted, maskFade);
    GetImage().CopyBits(converted, converted.GetLocalBounds(), destination);
}

void LoupeCanvas::DrawEdgeLines(const CDoubleRect& area) {
    GetImage().FillBorder(area, {0, 1, 0, 1}, GetDrawTools()->GetThemePaint57(), BorderFill::kWholeRing);
}

void LoupeCanvas::CopyTo(CSystemPort& port) {
    port.CopyBits(GetImage(), view_.GetBounds(), view_.GetBounds());
}

}  // namespace Project

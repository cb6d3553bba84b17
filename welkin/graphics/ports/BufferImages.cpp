// The theme service's scratch images. They only grow, so that drawing similar areas again allocates nothing.
#include <algorithm>
#include <memory>

#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {
namespace {

constexpr int kMargin = 4;
constexpr int kMinimumSize = 128;
constexpr int kGreyDepth = 8;

CImage& Prepare(std::shared_ptr<CImage>& buffer, const CIntRect& rect, ImageKind kind = ImageKind::kDirect,
                int depth = CImage::kColorDepth) {
    const CIntPoint current = buffer ? buffer->GetPixmapBounds().Size() : CIntPoint(kMinimumSize, kMinimumSize);
    const CIntPoint size(std::max(rect.Width() + kMargin, current.x), std::max(rect.Height() + kMargin, current.y));
    if (!buffer) {
        buffer = std::make_shared<CImage>(kind, depth, size.x, size.y);
    }

    // The rectangle is in pixels, whatever scale a borrower has left on the image.
    const stSetTemporaryGDIMatrix pixels(buffer->GetHDC(), 1.0);
    if (size != buffer->GetPixmapBounds().Size()) {
        buffer->ResizePixmap(CIntRect::FromOriginAndSize(rect.TopLeft(), size));
    }
    const CDoubleRect area(rect);
    buffer->SetOriginAndClip(area.TopLeft(), CRegion(area));
    return *buffer;
}

}  // namespace

CImage& CDrawTools::GetCopyBufferImage(const CIntRect& rect) {
    return Prepare(copyBuffer_, rect);
}

CImage& CDrawTools::GetGreyBufferImage(const CIntRect& rect) {
    return Prepare(greyBuffer_, rect, ImageKind::kGreyPalette, kGreyDepth);
}

CImage& CDrawTools::GetBlendBufferImage(const CIntRect& rect) {
    return Prepare(blendBuffer_, rect);
}

CImage& CDrawTools::GetViewBufferImage(const CIntRect& rect) {
    return Prepare(viewBuffer_, rect);
}

}  // namespace Welkin

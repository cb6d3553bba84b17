// The theme service's scratch images. They only grow, so that drawing similar areas again allocates nothing.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/CException.h"

namespace Welkin {
namespace {

constexpr int kMargin = 4;
constexpr int kMinimumSize = 128;
constexpr int kGreyDepth = 8;

// The image's length along one axis for the span from low to high: it must fit in a pixmap's coordinates from low on.
int GrownLength(int32_t low, int32_t high, int current) {
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    const int64_t length = std::max(int64_t{high} - low + kMargin, int64_t{current});
    if (length > kLargest || low + length > kLargest) {
        ThrowOutOfMemory();
    }
    return static_cast<int>(length);
}

CImage& Prepare(std::shared_ptr<CImage>& buffer, const CIntRect& rect, ImageKind kind = ImageKind::kDirect,
                int depth = CImage::kColorDepth) {
    const CIntPoint current = buffer ? buffer->GetPixmapBounds().Size() : CIntPoint(kMinimumSize, kMinimumSize);
    const CIntPoint size(GrownLength(rect.left, rect.right, current.x), GrownLength(rect.top, rect.bottom, current.y));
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

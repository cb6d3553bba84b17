// The plain geometry that the three loupe views share.
#pragma once

#include "deblur/dialog/loupe/LoupeTypes.h"
#include "deblur/dialog/preview/OverlayGeometry.h"

namespace Welkin {
class CView;
}

namespace Project {

[[nodiscard]] inline CDoubleRect RectAround(CDoublePoint centre, CDoublePoint size) {
    return CDoubleRect::FromOriginAndSize(centre - size / 2, size);
}

// The piece of `image` of the given size around `centre`.
[[nodiscard]] CDoubleRect FitLoupeRect(CDoublePoint centre, CDoublePoint size, const CDoubleRect& image, LoupeFit fit);
[[nodiscard]] CIntRect RoundToPixels(const CDoubleRect& rect);

// Both corners in screen pixels, unlike a rectangle in screen form.
[[nodiscard]] CDoubleRect ToScreenPixels(const CView& view, const CDoubleRect& rect);
[[nodiscard]] CDoubleRect FromScreenPixels(const CView& view, const CDoubleRect& pixels);

}  // namespace Project

// The image's rectangle, and the placing of regions in it.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/Geometry.h"

namespace Project {

// The whole image in filter coordinates. With a floating selection its corner is not (0, 0).
[[nodiscard]] CIntRect GetImageRect();
[[nodiscard]] int GetShorterImageSide();
[[nodiscard]] int GetLongerImageSide();

// An empty region counts as inside.
[[nodiscard]] bool IsRegionInsideImage(const CFloatRect& region);
// Keeps the size. Where that exceeds the image's, the left or top edges meet.
[[nodiscard]] CIntRect ShiftIntoImage(const CIntRect& region);
// A square of the side in the middle of the region.
[[nodiscard]] CIntRect CenterSquareIn(const CIntRect& region, int side);

// Estimating from more than 2000 x 2000 pixels only takes longer: this cuts a region down around its middle.
template <class T>
[[nodiscard]] CRectT<T> LimitEstimationRegion(const CRectT<T>& region) {
    constexpr T kLargestSide = 2000;
    const CPointT<T> limit(kLargestSide, kLargestSide);
    const CPointT<T> corner = region.TopLeft() + region.Size() / 2 - limit / 2;
    return region.Intersection(CRectT<T>::FromOriginAndSize(corner, limit));
}

}  // namespace Project

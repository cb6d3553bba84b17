/*
 * Fetches the image's rectangle from the filter's image hub whenever it is needed, keeping no
 * copy, and measures or places regions against it.
 */
#include "deblur/filter/model/ImageArea.h"

#include <algorithm>

#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/PImageHub.h"

namespace Project {

CIntRect GetImageRect() {
    return GetFilter()->GetImageHub()->GetFilterRect();
}

int GetShorterImageSide() {
    const CIntRect image = GetImageRect();
    return std::min(image.Width(), image.Height());
}

int GetLongerImageSide() {
    const CIntRect image = GetImageRect();
    return std::max(image.Width(), image.Height());
}

bool IsRegionInsideImage(const CFloatRect& region) {
    return region.IsEmpty() || CFloatRect(GetImageRect()).Contains(region);
}

CIntRect ShiftIntoImage(const CIntRect& region) {
    const CIntRect image = GetImageRect();
    // In an image from 0 to 100, a region 30 wide at 90 moves to 70. One 120 wide gets -20 or less
    // from the inner min, and the outer max makes it 0.
    return region.MovedTo({std::max(image.left, std::min(region.left, image.right - region.Width())),
                           std::max(image.top, std::min(region.top, image.bottom - region.Height()))});
}

CIntRect CenterSquareIn(const CIntRect& region, int side) {
    const CIntPoint size(side, side);
    return CIntRect::FromOriginAndSize(region.TopLeft() + region.Size() / 2 - size / 2, size);
}

}  // namespace Project

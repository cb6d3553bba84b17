// A kernel as a picture: light on black, one pixel for each of its values.
#pragma once

#include <memory>

#include "deblur/filter/Framework.h"
#include "welkin/graphics/ports/CImage.h"

namespace Project {

class PKernel;

// A snapshot. Its side is that of the kernel's image, whatever the settings say; without an image it is one black
// pixel.
class KernelPicture {
public:
    explicit KernelPicture(const PKernel& kernel);

    [[nodiscard]] int GetSide() const { return side_; }
    void Draw(CSystemPort& port, const CDoubleRect& rect) const;
    // Scaled to `innerSide`, on a white card of `side`.
    [[nodiscard]] UniqueBitmap MakeFramedBitmap(int side, int innerSide) const;

private:
    int side_;
    std::unique_ptr<CImage> image_;
};

}  // namespace Project

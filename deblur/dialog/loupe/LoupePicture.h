// How a loupe view gets its pixels and puts its picture together off screen. User-interface thread only.
#pragma once

#include <memory>

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {
class CImage;
class CPixmap;
class CSystemPort;
class CView;
}  // namespace Welkin

namespace Project {

class PKernel;

// A piece of a pixmap that belongs to the model: draw it before the model is called again.
struct LoupePixels {
    const CPixmap& pixmap;
    CIntRect rect;
};

// Each takes a rectangle inside the image, and none waits for a deblur.
[[nodiscard]] LoupePixels GetSourcePixels(const CIntRect& rect);
// From the reduced source, which is at hand everywhere and so keeps up with a drag.
[[nodiscard]] LoupePixels GetRoughSourcePixels(const CIntRect& rect);
// Under all applied kernels, or under one alone. The source stands in until the deblur is done, and without a usable
// kernel.
[[nodiscard]] LoupePixels GetDeblurredPixels(const CIntRect& rect);
[[nodiscard]] LoupePixels GetDeblurredPixels(const CIntRect& rect, PKernel* kernel);

// An offscreen image of one view. It takes the view's units, and keeps its pixels between drawings.
class LoupeCanvas {
public:
    explicit LoupeCanvas(const CView& view);
    ~LoupeCanvas();

    // Made afresh, with undefined pixels, when the view's size or scale has changed.
    [[nodiscard]] CImage& GetImage();
    // Converted for the screen, and stretched to fill `destination`.
    void DrawPixels(const LoupePixels& pixels, const CDoubleRect& destination, bool maskFade);
    // The lines that close the picture's area off at its top and bottom.
    void DrawEdgeLines(const CDoubleRect& area);
    void CopyTo(CSystemPort& port);

private:
    const CView& view_;
    std::unique_ptr<CImage> image_;
    std::unique_ptr<CImage> converted_;
};

// Makes the image anew unless it has that size in pixels.
CImage& EnsureImage(std::unique_ptr<CImage>& image, CIntPoint size);

}  // namespace Project

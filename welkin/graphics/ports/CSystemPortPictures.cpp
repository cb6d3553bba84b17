// A port's pictures, and the copying and scrolling of its pixels.
#include "welkin/graphics/ports/CGraphic.h"
#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/graphics/ports/IconHandle.h"
#include "welkin/graphics/ports/PixelScope.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/PixelConversions.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/pixels/process/CPixmapScaler.h"

namespace Welkin {
namespace {

constexpr int kSampleDepth = 8;

// How a pixmap of one, two, three or four planes becomes something that GDI can blend.
struct PlaneFormat {
    CImage& (CDrawTools::*buffer)(const CIntRect&);
    void (*convert)(const CBasicPixmap&, CBasicPixmap&, const CIntRect&, const CIntRect&);
    // 0 ignores alpha in the pixels. AC_SRC_ALPHA needs colours already multiplied by their alpha,
    // so convert must deliver them that way.
    BYTE alphaFormat;
};

// Indexed by the plane count less one, so the order of the rows counts: four planes take the last
// row.
constexpr PlaneFormat kPlaneFormats[] = {
    {&CDrawTools::GetGreyBufferImage, GrayToComplement, 0},
    {&CDrawTools::GetBlendBufferImage, GrayAlphaToPremultipliedBGRA, AC_SRC_ALPHA},
    {&CDrawTools::GetBlendBufferImage, RGBToBGR, 0},
    {&CDrawTools::GetBlendBufferImage, RGBAToPremultipliedBGRA, AC_SRC_ALPHA},
};

template <typename Picture>
CDoubleRect PlaceAt(const Picture& picture, const CDoublePoint& point, double fractionX, double fractionY) {
    // The fractions say which spot of the picture falls on the point: 0 is its left or top edge, 1
    // its right or bottom. A 32 by 16 picture at (100, 50) with 0.5 and 0.5 begins at (84, 42).
    const CDoublePoint size(picture.GetWidth(), picture.GetHeight());
    return CDoubleRect::FromOriginAndSize(point - CDoublePoint(size.x * fractionX, size.y * fractionY), size);
}

void ChooseStretchMode(HDC dc, const CIntRect& from, const CIntRect& to) {
    // Shrinking in one direction is enough for HALFTONE, which averages pixels that would
    // otherwise be lost: 32 by 32 into 16 by 40 counts as shrinking.
    const bool shrinks = to.Width() < from.Width() || to.Height() < from.Height();
    ::SetStretchBltMode(dc, shrinks ? HALFTONE : BLACKONWHITE);
}

void StretchCopy(HDC target, const CIntRect& to, HDC source, const CIntRect& from) {
    ChooseStretchMode(target, from, to);
    ::StretchBlt(target, to.left, to.top, to.Width(), to.Height(), source, from.left, from.top, from.Width(),
                 from.Height(), SRCCOPY);
}

void Blend(HDC target, const CIntRect& to, const CImage& source, const CIntRect& from, BYTE alphaFormat) {
    // A constant alpha of 255 adds no fading of its own to that of the pixels.
    constexpr BYTE kOpaque = 255;
    ::AlphaBlend(target, to.left, to.top, to.Width(), to.Height(), source.GetHDC(), from.left, from.top, from.Width(),
                 from.Height(), BLENDFUNCTION{AC_SRC_OVER, 0, kOpaque, alphaFormat});
}

}  // namespace

void CSystemPort::DrawIcon(const IconHandle& icon, const CDoubleRect& rect) {
    // To the system a size of 0 means the icon's own.
    const CIntRect box(rect);
    if (icon.GetHandle() && !box.IsEmpty()) {
        ::DrawIconEx(ResetDCState(), box.left, box.top, icon.GetHandle(), box.Width(), box.Height(), 0, nullptr,
                     DI_NORMAL);
    }
}

void CSystemPort::DrawIconAt(const IconHandle& icon, const CDoublePoint& point, double fractionX, double fractionY) {
    DrawIcon(icon, PlaceAt(icon, point, fractionX, fractionY));
}

void CSystemPort::DrawPixmapPair(const CPixmapPair& pair, const CDoubleRect& rect) {
    // The fallback runs one way: at scale 1 a pair without its 1x image uses the 2x one, while
    // above 1 only the 2x image is tried.
    const CPixmap* pixmap = GetScale() > 1.0F ? nullptr : pair.GetPixmap(CPixmapPair::kNormalResolution);
    if (!pixmap) {
        pixmap = pair.GetPixmap(CPixmapPair::kDoubleResolution);
    }
    if (pixmap) {
        DrawPixmap(*pixmap, CDoubleRect(pixmap->GetBounds()), rect);
    }
}

void CSystemPort::DrawPixmapPairAt(const CPixmapPair& pair, const CDoublePoint& point, double fractionX,
                                   double fractionY) {
    DrawPixmapPair(pair, PlaceAt(pair, point, fractionX, fractionY));
}

void CSystemPort::DrawPixmapPairMask(const CPixmapPair& pair, const CDoubleRect& rect, const CPaintState& paint,
                                     MaskSense sense) {
    if (const CPixmap* pixmap = pair.GetPixmap(CPixmapPair::kNormalResolution)) {
        DrawPixmapMask(*pixmap, CDoubleRect(pixmap->GetBounds()), rect, paint, sense);
    }
}

void CSystemPort::DrawPixmapPairMaskAt(const CPixmapPair& pair, const CDoublePoint& point, const CPaintState& paint,
                                       MaskSense sense, double fractionX, double fractionY) {
    DrawPixmapPairMask(pair, PlaceAt(pair, point, fractionX, fractionY), paint, sense);
}

void CSystemPort::DrawBitmap(const BitmapHandle& bitmap, const CDoubleRect& rect) {
    if (!bitmap.Get()) {
        return;
    }
    const HDC dc = ResetDCState();
    // Without the port's scale: the bitmap is measured in pixels.
    if (const UniqueDC source{::CreateCompatibleDC(dc)}) {
        // Declared after the memory device context and so ended before it: the bitmap is
        // deselected first.
        const ScopedSelection selection(source.Get(), bitmap.Get());
        StretchCopy(dc, CIntRect(rect), source.Get(), {0, 0, bitmap.GetWidth(), bitmap.GetHeight()});
    }
}

void CSystemPort::DrawBitmapAt(const BitmapHandle& bitmap, const CDoublePoint& point, double fractionX,
                               double fractionY) {
    DrawBitmap(bitmap, PlaceAt(bitmap, point, fractionX, fractionY));
}

// Resampled to the exact size in pixels first, so that GDI never stretches alpha.
void CSystemPort::DrawPixmap(const CPixmap& pixmap, const CDoubleRect& source, const CDoubleRect& destination) {
    const int planes = pixmap.GetPlaneCount();
    // Taken while GetScale still gives the port's scale, before the PixelScope below. A
    // destination of 20 by 10 at scale 1.5 becomes 30 by 15 pixels.
    const CIntRect target(ScaleRectRounded(destination, GetScale()));
    // The plane count must be checked here, since it indexes kPlaneFormats.
    if (source.IsEmpty() || target.IsEmpty() || pixmap.GetBounds().IsEmpty() || planes < 1 ||
        planes > std::ssize(kPlaneFormats)) {
        return;
    }
    CMemoryPixmap scaled(kSampleDepth, target.Width(), target.Height(), planes);
    ScalePixmap(scaled, pixmap, ScaleDepth::k8Bit);

    const PlaneFormat& format = kPlaneFormats[planes - 1];
    const CIntRect local = scaled.GetBounds();
    CImage& buffer = (GetDrawTools()->*format.buffer)(local);
    format.convert(scaled, buffer.GetPixmap(), local, local);

    const PixelScope pixels(*this);
    ChooseStretchMode(ResetDCState(), CIntRect(source), target);
    Blend(pixels.dc, target, buffer, local, format.alphaFormat);
}

void CSystemPort::DrawPixmapMask(const CPixmap& pixmap, const CDoubleRect& source, const CDoubleRect& destination,
                                 const CPaintState& paint, MaskSense sense) {
    // Unlike DrawPixmap, this works in view units: the mask has one sample per unit, and a scaled
    // device context enlarges the result in Blend.
    const CIntRect shape(source);
    const CIntRect target(destination);
    // The scaler would refuse a source outside the pixmap and leave the mask undefined.
    if (shape.IsEmpty() || target.IsEmpty() || !pixmap.GetBounds().Contains(shape)) {
        return;
    }
    CMemoryPixmap mask = CMemoryPixmap::CMemoryPixmapFromRect(target, kSampleDepth, 1);
    // The last plane alone is read: plane 3 of four, or plane 0 of a single one.
    ScalePixmapRect(mask, pixmap, target, shape, ScaleDepth::k8Bit, 0, 1, pixmap.GetPlaneCount() - 1, 1);
    if (sense == MaskSense::kInverted) {
        InvertPixmapRect(mask, target);
    }

    CImage& buffer = GetDrawTools()->GetBlendBufferImage(target);
    // The paint must be in the buffer before the mask is applied, because PremultiplyByMask works
    // on the colours it finds there. A mask value of 128 leaves about half of a colour, as
    // AC_SRC_ALPHA expects.
    buffer.FillRect(CDoubleRect(target), paint);
    PremultiplyByMask(mask, buffer.GetPixmap(), target, target);

    const HDC dc = ResetDCState();
    ::SetStretchBltMode(dc, BLACKONWHITE);
    Blend(dc, target, buffer, target, AC_SRC_ALPHA);
}

void CSystemPort::DrawGraphic(CGraphic& graphic) {
    graphic.Draw(*this);
}

CRegion CSystemPort::ScrollRect(const CDoubleRect& rect, double dx, double dy) {
    // The distances are truncated, so 2.7 moves by 2 and -2.7 by -2. The temporary region lives
    // until the whole expression ends, long enough for FromDeviceRegion to read it.
    return FromDeviceRegion(ScrollDevice(ToRECT(CIntRect(rect)), static_cast<int>(dx), static_cast<int>(dy)).Get());
}

UniqueRegion CSystemPort::ScrollDevice(const RECT& area, int dx, int dy) {
    // ScrollDC fills an existing region. With the area as both scroll and clip rectangle, nothing
    // outside it changes: moving 100 columns right by 10 uncovers the first 10.
    UniqueRegion uncovered(::CreateRectRgn(0, 0, 0, 0));
    ::ScrollDC(ResetDCState(), dx, dy, &area, &area, uncovered.Get(), nullptr);
    return uncovered;
}

void CSystemPort::CopyBits(const CSystemPort& sourcePort, const CDoubleRect& source, const CDoubleRect& destination) {
    // Must come before the scopes, because ToPixels reads the port's scale.
    const CIntRect target = FromRECT(ToPixels(destination));
    const PixelScope from(sourcePort);
    const PixelScope to(*this);
    // Each side is converted by its own scale, so the two ports may differ: 10 units at scale 2
    // are 20 source pixels.
    StretchCopy(ResetDCState(), target, from.dc, CIntRect(ScaleRectRounded(source, from.scale)));
}

void CSystemPort::CopyBitsBuffered(const CSystemPort& sourcePort, const CDoubleRect& source,
                                   const CDoubleRect& destination) {
    // The buffer is asked for pixels rather than view units, or a scaled port would lose detail on the way.
    const CIntRect pixels = FromRECT(ToPixels(destination));
    CImage& buffer = GetDrawTools()->GetCopyBufferImage(pixels);
    // Stretching happens here, and the copy below finds the picture already at the target's size
    // in pixels. The source is read in full before this port is written, so the two may overlap.
    buffer.CopyBits(sourcePort, source, CDoubleRect(pixels));
    CopyBits(buffer, CDoubleRect(pixels), destination);
}

}  // namespace Welkin

/*
 * Turns plane pixmaps into system cursors and shows the one that suits the monitor under the
 * pointer. An image goes through MakeScaledCursor, which enlarges it where needed, to
 * CreateCursorFromPixmap, which packs it into a BGRA bitmap and hands that to the system with a
 * mask. CCustomCursor holds finished cursors and picks between them. CIconCursor also keeps the
 * images, and builds its cursors again when the scale no longer matches scale_.
 */
#include "welkin/views/interaction/CIconCursor.h"

#include <cstring>

#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/PixelConversions.h"
#include "welkin/pixels/process/CPixmapScaler.h"
#include "welkin/runtime/base/Math.h"

namespace Welkin {

namespace {

// The scales above which the high-resolution cursor shows. Only icon cursors take it at 150 percent.
constexpr double kCustomCursorThreshold = 1.5;
constexpr double kIconCursorThreshold = 1.49;

constexpr int kBgraDepth = 32;

// A top-down DIB section with the pixmap's colours and its unassociated alpha.
UniqueBitmap MakeColorBitmap(const CPixmap& pixmap) {
    CMemoryPixmap bgra(kBgraDepth, pixmap.GetWidth(), pixmap.GetHeight(), 1);
    PlanesToBGRA(bgra, pixmap);

    // The negative height puts the top row first, and the masks describe bytes that lie in memory
    // as blue, green, red, alpha. At 32 bits a DIB row has no padding, so the whole image can be
    // copied as one block.
    const BITMAPV5HEADER header{.bV5Size = sizeof(header),
                                .bV5Width = bgra.GetWidth(),
                                .bV5Height = -bgra.GetHeight(),
                                .bV5Planes = 1,
                                .bV5BitCount = kBgraDepth,
                                .bV5Compression = BI_BITFIELDS,
                                .bV5RedMask = 0x00FF0000,
                                .bV5GreenMask = 0x0000FF00,
                                .bV5BlueMask = 0x000000FF,
                                .bV5AlphaMask = 0xFF000000};
    const ScopedWindowDC screen;
    void* bits = nullptr;
    UniqueBitmap bitmap(::CreateDIBSection(screen.Get(), reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                           &bits, nullptr, 0));
    if (bitmap) {
        std::memcpy(bits, bgra.GetData(), static_cast<std::size_t>(bgra.GetRowBytes() * bgra.GetHeight()));
    }
    return bitmap;
}

}  // namespace

UniqueIcon CreateCursorFromPixmap(const CPixmap& pixmap, CIntPoint hotSpot) {
    if (pixmap.GetBounds().IsEmpty()) {
        return {};
    }
    const UniqueBitmap color = MakeColorBitmap(pixmap);
    // The system demands a mask, but goes by the alpha.
    const UniqueBitmap mask(::CreateBitmap(pixmap.GetWidth(), pixmap.GetHeight(), 1, 1, nullptr));
    if (!color || !mask) {
        return {};
    }
    // With fIcon false the hot spot counts. The system copies both bitmaps, so they may be freed
    // on return.
    ICONINFO info{.fIcon = FALSE,
                  .xHotspot = static_cast<DWORD>(hotSpot.x),
                  .yHotspot = static_cast<DWORD>(hotSpot.y),
                  .hbmMask = mask.Get(),
                  .hbmColor = color.Get()};
    return UniqueIcon(::CreateIconIndirect(&info));
}

UniqueIcon MakeScaledCursor(const CPixmap& pixmap, CIntPoint hotSpot, int density, double scale) {
    const auto wholeScale = static_cast<int>(RoundToDevice(scale));
    // Multiplying before dividing keeps the half steps. At density 2 and scale 3, a 64-pixel image
    // becomes 64 * 3 / 2 = 96 pixels and a hot spot at 10 moves to 15.
    const CIntPoint size = pixmap.GetSize() * wholeScale / density;
    // Images are not shrunk: 64 pixels at density 2 and scale 1 need just 32, and are used as they
    // are. An empty pixmap also goes this way and gets null.
    if (pixmap.GetWidth() >= size.x && pixmap.GetHeight() >= size.y) {
        return CreateCursorFromPixmap(pixmap, hotSpot);
    }
    CMemoryPixmap enlarged(8, size.x, size.y, pixmap.GetPlaneCount());
    ScalePixmap(enlarged, pixmap, ScaleDepth::k8Bit);
    return CreateCursorFromPixmap(enlarged, hotSpot * wholeScale / density);
}

CCustomCursor::CCustomCursor(UniqueIcon normal, UniqueIcon highResolution)
    : normal_(std::move(normal)), highResolution_(std::move(highResolution)) {}

void CCustomCursor::Set() {
    Show(GetSDKWrapper().GetScaleAtCursor() > kCustomCursorThreshold);
}

// Falls back on the normal cursor when there is no high-resolution one.
void CCustomCursor::Show(bool preferHighResolution) const {
    if (normal_) {
        ::SetCursor(preferHighResolution && highResolution_ ? highResolution_.Get() : normal_.Get());
    }
}

CIconCursor::CIconCursor(const CPixmapPair& images, CIntPoint hotSpot, std::optional<CIntPoint> highResolutionHotSpot)
    : images_(images), hotSpot_(hotSpot), highResolutionHotSpot_(highResolutionHotSpot.value_or(hotSpot * 2)) {
    Build(GetSDKWrapper().GetScaleAtCursor());
}

void CIconCursor::Set() {
    const double scale = GetSDKWrapper().GetScaleAtCursor();
    if (!IsNearlyEqual(scale, scale_, kScaleTolerance)) {
        Build(scale);
    }
    Show(scale > kIconCursorThreshold);
}

void CIconCursor::Build(double scale) {
    scale_ = scale;
    const CMemoryPixmap* single = images_.GetPixmap(CPixmapPair::kNormalResolution);
    const CMemoryPixmap* doubled = images_.GetPixmap(CPixmapPair::kDoubleResolution);
    // scale_ is already set here, so without an image Set does not try again until the scale
    // changes.
    if (single == nullptr) {
        return;
    }
    // One pixmap for both resolutions is scaled up as the normal cursor. highResolution_ stays
    // null, so Show uses that cursor at every scale.
    if (doubled == single) {
        normal_ = MakeScaledCursor(*single, hotSpot_, 1, scale);
    } else {
        normal_ = CreateCursorFromPixmap(*single, hotSpot_);
        highResolution_ = MakeScaledCursor(*doubled, highResolutionHotSpot_, 2, scale);
    }
}

}  // namespace Welkin

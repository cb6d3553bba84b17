// Drawing through the host's display routine, which applies its colour management and its transparency pattern.
#include "welkin/host/CKolvariumPlugin.h"

#include <algorithm>

#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/ports/CSavedPortState.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/host/HostGeometry.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/pixels/tiles/CVirtualPixmap.h"

namespace Welkin {
namespace {

constexpr int32_t kPlainMapVersion = 1;
// Of the offscreen image that pieces pass through, in pixels.
constexpr int kPieceSide = 512;
constexpr TileSize kPatternTileSize = TileSizeCode(3);
// Depths go to CVirtualPixmap as powers of two: 1 << 3 is 8 bits, 1 << 5 is 32.
constexpr int kLog2Of8 = 3;
constexpr int kLog2Of32 = 5;

// Learnt once for the life of the module.
bool hostRejectsExtendedMaps = false;

// Takes the map by value, so lowering its version leaves the caller's map alone. The first failure
// of an extended map, for whatever reason, makes every later one go out as plain at once. The
// result of the plain attempt is not looked at.
void SendPixelMap(Kolvarium::DisplayPixelsProc& display, Kolvarium::PixelMap map, const Kolvarium::Rect32& source,
                  HDC dc) {
    if (map.version > kPlainMapVersion) {
        if (!hostRejectsExtendedMaps && display(&map, &source, 0, 0, dc) == Kolvarium::kSuccess) {
            return;
        }
        hostRejectsExtendedMaps = true;
        map.version = kPlainMapVersion;
    }
    display(&map, &source, 0, 0, dc);
}

// Column by column.
template <class Visit>
void ForEachPiece(const CIntRect& area, int side, const Visit& visit) {
    // Pieces at the right and bottom are cut to the area: 1300 across with a side of 512 gives
    // widths of 512, 512 and 276. An empty area gets no visit, and side must be positive or the
    // loops would not advance.
    for (int x = area.left; x < area.right; x += side) {
        for (int y = area.top; y < area.bottom; y += side) {
            visit(CIntRect(x, y, x + side, y + side).Intersection(area));
        }
    }
}

std::unique_ptr<CVirtualPixmap> MakePattern(int log2Depth, int side) {
    auto pattern = std::make_unique<CVirtualPixmap>(log2Depth, side, side, 1, kPatternTileSize);
    pattern->Clear();
    return pattern;
}

}  // namespace

Kolvarium::ImageMode To8BitMode(Kolvarium::ColorSpace space) {
    switch (space) {
        case Kolvarium::ColorSpace::Gray: return Kolvarium::ImageMode::Gray8;
        case Kolvarium::ColorSpace::Lab: return Kolvarium::ImageMode::Lab8;
        case Kolvarium::ColorSpace::CMYK: return Kolvarium::ImageMode::CMYK8;
        default: return Kolvarium::ImageMode::RGB8;
    }
}

void CKolvariumPlugin::DisplayPixelMap(const Kolvarium::PixelMap& map, const CIntRect& source, CSystemPort& port,
                                       const CIntPoint& position) const {
    if (!HasDisplayPixels()) {
        return;
    }
    const HDC dc = port.GetHDC();
    const CSavedPortState saved(port);
    // The host is always asked to draw at row 0 and column 0, so the position is applied by moving
    // the port's origin. The state is saved before this and the colour changes, so that what is
    // put back is the caller's.
    port.UnoffsetOrigin(CDoublePoint(position));
    ::SetBkColor(dc, PALETTERGB(0, 0, 0));
    ::SetTextColor(dc, PALETTERGB(255, 255, 255));
    ::SetROP2(dc, R2_COPYPEN);
    SendPixelMap(*GetHostDisplayPixelsCallback(), map, ToHostRect(source), dc);
}

// Draws in pieces through one offscreen image of at most 512 by 512 pixels, which CopyBits then
// places. The rectangle is in port units, while the pixmap holds scaled pixels: at scale 2 a rect
// of 300 by 100 reads 600 by 200 samples.
void CKolvariumPlugin::DrawImageThroughHost(const CBasicPixmap& pixmap, const CIntRect& rect, CSystemPort& port,
                                            const CIntPoint& position, Transparency transparency,
                                            Kolvarium::ImageMode mode) const {
    if (rect.IsEmpty()) {
        return;
    }
    const auto rowBytes = static_cast<int32_t>(pixmap.GetRowBytes());
    Kolvarium::PixelMap map{.version = kPlainMapVersion,
                            .bounds = ToHostRect(pixmap.GetBounds()),
                            .imageMode = static_cast<int32_t>(mode),
                            .rowBytes = rowBytes,
                            .columnBytes = pixmap.GetBytesPerSample(),
                            .planeBytes = static_cast<int32_t>(pixmap.GetPlaneBytes()),
                            .base = pixmap.GetData()};
    Kolvarium::PixelMask mask{.rowBytes = map.rowBytes, .columnBytes = map.columnBytes};
    const int colors = TraitsOf(mode).colorChannels;
    if (transparency == Transparency::Use && pixmap.GetPlaneCount() > colors) {
        // The mask is the plane straight after the colours: with RGB8 and four planes it begins
        // three planes after the base. A pixmap with colour planes only goes out without a mask.
        mask.data = pixmap.GetData() + colors * pixmap.GetPlaneBytes();
        map.masks = &mask;
    }

    const double scale = std::max(1.0f, port.GetScale());
    const auto toPixels = [scale](const CIntPoint& point) { return CIntPoint(CDoublePoint(point) * scale); };
    const CIntPoint wholeSize = toPixels(rect.Size());
    CImage offscreen(std::min(wholeSize.x, kPieceSide), std::min(wholeSize.y, kPieceSide));
    // The side is converted to port units and truncated, so that a piece fits the offscreen image:
    // at scale 1.5 it is 341 units, or 511.5 pixels.
    ForEachPiece(rect, static_cast<int>(kPieceSide / scale), [&](const CIntRect& piece) {
        const CIntRect source = CIntRect::FromOriginAndSize(toPixels(piece.TopLeft()), toPixels(piece.Size()));
        DisplayPixelMap(map, source, offscreen, {});
        // Has to follow each display, because the next piece overwrites the offscreen image. The
        // rect's top left corner lands on position: a piece 256 units right of that corner is
        // copied 256 units right of position.
        port.CopyBits(offscreen, CDoubleRect(source.MovedTo({})), CDoubleRect(piece - rect.TopLeft() + position));
    });
}

// Draws at (0, 0) what the host shows for that area of a fully transparent image.
void CKolvariumPlugin::DisplayEmptyPixels(const CIntRect& area, CSystemPort& port) const {
    // With strides of 0, one row serves as all rows of all planes and of the mask.
    const std::vector<uint8_t> zeros(static_cast<size_t>(area.right));
    const Kolvarium::PixelMask mask{.data = zeros.data(), .columnBytes = 1};
    const Kolvarium::PixelMap map{.version = kPlainMapVersion,
                                  .bounds = ToHostRect({0, 0, area.right, area.bottom}),
                                  .imageMode = static_cast<int32_t>(Kolvarium::ImageMode::RGB8),
                                  .columnBytes = 1,
                                  .base = zeros.data(),
                                  .masks = &mask};
    DisplayPixelMap(map, area, port, {});
}

// The side counts only when the pattern is made; afterwards the stored one is returned whatever
// side is passed.
const CVirtualPixmap& CKolvariumPlugin::GetTransparencyPattern8(int side) {
    if (!transparencyPattern8_) {
        auto pattern = MakePattern(kLog2Of8, side);
        if (HasDisplayPixels()) {
            const CIntRect bounds = pattern->GetBounds();
            CImage& buffer = GetDrawTools()->GetGreyBufferImage(bounds);
            DisplayEmptyPixels(bounds, buffer);
            CopyPixmapPlanes(*pattern, buffer.GetPixmap(), bounds, bounds);
        }
        transparencyPattern8_ = std::move(pattern);
    }
    return *transparencyPattern8_;
}

const CVirtualPixmap& CKolvariumPlugin::GetTransparencyPattern32(int side) {
    if (!transparencyPattern32_) {
        auto pattern = MakePattern(kLog2Of32, side);
        if (HasDisplayPixels()) {
            CImage offscreen(kPieceSide, kPieceSide);
            ForEachPiece(pattern->GetBounds(), kPieceSide, [&](const CIntRect& piece) {
                // Each piece is drawn at (0, 0) and then copied to its place: for a side of 1024,
                // the piece at (512, 0) is displayed in the offscreen corner and lands at (512, 0)
                // in the pattern.
                DisplayEmptyPixels(piece, offscreen);
                CopyPixmapPlanes(*pattern, offscreen.GetPixmap(), piece, piece.MovedTo({}));
            });
        }
        // Stored only when complete, so an exception on the way leaves the member empty and the
        // next call starts afresh.
        transparencyPattern32_ = std::move(pattern);
    }
    return *transparencyPattern32_;
}

}  // namespace Welkin

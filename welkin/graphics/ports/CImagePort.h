// An offscreen port: a memory device context into which a display pixmap's bitmap is selected.
#pragma once

#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/pixels/pixmap/CDisplayPixmap.h"

namespace Welkin {

// The palette of an image of up to 8 bits.
enum class ImageKind {
    kDirect,  // No palette.
    kBlackPalette,
    kGreyPalette,  // From white at entry 0 to black.
};

// Starts at scale 1. The pixmap's origin follows the port's. Without a pixmap the bounds are zero and nothing is drawn.
class CImagePort : public CSystemPort, public DisplayPixmapPort {
public:
    // Throws CSystemError.
    CImagePort(ImageKind kind, int depth);
    ~CImagePort() override;

    [[nodiscard]] CIntRect GetPixmapBounds() const;
    // Gives the pixmap a new bitmap, of undefined contents, with the corner of `bounds` on its first pixel. The port's
    // origin is not told: set it afterwards. Throws CSystemError, and then keeps the old bitmap.
    void ResizePixmap(const CIntRect& bounds);

    // CSystemPort
    [[nodiscard]] HDC GetHDC() const override { return dc_.Get(); }
    [[nodiscard]] CDoubleRect GetLocalBounds() const override;
    [[nodiscard]] CDoubleRect GetGlobalBounds() const override;

    // DisplayPixmapPort
    [[nodiscard]] Device GetPixmapDevice() override { return {GetHDC(), depth_}; }
    void SetPixmap(CDisplayPixmap* pixmap) override;

private:
    void PortOriginChanged(const CDoublePoint& origin) override;
    void SyncToPixmap();
    void ClearPixmapState();

    CDisplayPixmap* pixmap_ = nullptr;
    int depth_;
    UniquePalette palette_;
    UniqueDC dc_;
    HGDIOBJ initialPalette_;
    HGDIOBJ initialBitmap_;
};

}  // namespace Welkin

// An offscreen image: a port together with the pixels that it draws into.
#pragma once

#include "welkin/graphics/ports/CImagePort.h"

namespace Welkin {

class CImage final : public CImagePort {
public:
    static constexpr int kColorDepth = 32;

    // The size is in pixels. Throws CSystemError.
    CImage(ImageKind kind, int depth, int width, int height);
    // Of BGRA pixels.
    CImage(int width, int height) : CImage(ImageKind::kDirect, kColorDepth, width, height) {}
    ~CImage() override;

    // Waits for GDI to finish its drawing, so ask again after drawing rather than keeping the reference.
    [[nodiscard]] CDisplayPixmap& GetPixmap();
    [[nodiscard]] const CDisplayPixmap& GetPixmap() const;

private:
    CDisplayPixmap pixels_;
};

}  // namespace Welkin

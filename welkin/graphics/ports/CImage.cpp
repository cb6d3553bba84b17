#include "welkin/graphics/ports/CImage.h"

namespace Welkin {

CImage::CImage(ImageKind kind, int depth, int width, int height)
    : CImagePort(kind, depth), pixels_(depth, width, height) {
    pixels_.SetPort(this);
}

CImage::~CImage() {
    pixels_.SetPort(nullptr);
}

CDisplayPixmap& CImage::GetPixmap() {
    ::GdiFlush();
    return pixels_;
}

const CDisplayPixmap& CImage::GetPixmap() const {
    ::GdiFlush();
    return pixels_;
}

}  // namespace Welkin

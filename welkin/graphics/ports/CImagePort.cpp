#include "welkin/graphics/ports/CImagePort.h"

#include <array>

#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/runtime/base/CException.h"

namespace Welkin {
namespace {

constexpr int kMaxPaletteDepth = 8;

UniquePalette MakePalette(ImageKind kind, int depth) {
    if (kind == ImageKind::kDirect || depth < 1 || depth > kMaxPaletteDepth) {
        return {};
    }
    // A LOGPALETTE with room for its entries.
    struct {
        WORD version = 0x300;
        WORD count = 0;
        std::array<PALETTEENTRY, 1 << kMaxPaletteDepth> entries{};
    } palette;
    palette.count = static_cast<WORD>(1 << depth);
    if (kind == ImageKind::kGreyPalette) {
        const int last = palette.count - 1;
        for (int index = 0; index <= last; ++index) {
            const auto grey = static_cast<BYTE>(255 - (255 * index + last / 2) / last);
            palette.entries[index] = {grey, grey, grey, 0};
        }
    }
    return UniquePalette(ThrowIfNullHandle(::CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette))));
}

UniqueDC MakeMemoryDC() {
    UniqueDC dc(GetSDKWrapper().CreateCompatibleDC(nullptr));
    ThrowOutOfMemoryIfNull(dc.Get());
    return dc;
}

}  // namespace

CImagePort::CImagePort(ImageKind kind, int depth)
    : depth_(depth),
      palette_(MakePalette(kind, depth)),
      dc_(MakeMemoryDC()),
      initialPalette_(::GetCurrentObject(dc_.Get(), OBJ_PAL)),
      initialBitmap_(::GetCurrentObject(dc_.Get(), OBJ_BITMAP)) {
    if (palette_) {
        ::SelectPalette(dc_.Get(), palette_.Get(), FALSE);
        ::RealizePalette(dc_.Get());
    }
}

CImagePort::~CImagePort() {
    ::SelectObject(dc_.Get(), initialBitmap_);
    ::SelectPalette(dc_.Get(), static_cast<HPALETTE>(initialPalette_), FALSE);
}

CIntRect CImagePort::GetPixmapBounds() const {
    return pixmap_ ? pixmap_->GetBounds() : CIntRect();
}

CDoubleRect CImagePort::GetLocalBounds() const {
    return GetGlobalBounds().MovedTo({});
}

CDoubleRect CImagePort::GetGlobalBounds() const {
    return CDoubleRect(GetPixmapBounds());
}

void CImagePort::SetPixmap(CDisplayPixmap* pixmap) {
    pixmap_ = pixmap;
    if (pixmap_) {
        ::SelectObject(GetHDC(), pixmap_->GetBitmap());
        SyncToPixmap();
    } else {
        ::SelectObject(GetHDC(), initialBitmap_);
        ClearPixmapState();
    }
}

void CImagePort::ResizePixmap(const CIntRect& bounds) {
    if (!pixmap_) {
        return;
    }
    // A bitmap that is selected cannot be deleted.
    ::SelectObject(GetHDC(), initialBitmap_);
    try {
        pixmap_->SetBounds(bounds);
    } catch (...) {
        ::SelectObject(GetHDC(), pixmap_->GetBitmap());
        throw;
    }
    SetPixmap(pixmap_);
}

void CImagePort::PortOriginChanged(const CDoublePoint& origin) {
    if (pixmap_) {
        pixmap_->SetOrigin(CIntPoint(origin));
    }
}

void CImagePort::SyncToPixmap() {
    const CIntPoint corner = CIntPoint::FloorDoublePoint(GetGlobalBounds().TopLeft() * GetScale());
    ::SetWindowOrgEx(GetHDC(), corner.x, corner.y, nullptr);
    ResetPatternOrigin();
    SetClip(CRegion(GetLocalBounds() + GetOrigin()));
}

void CImagePort::ClearPixmapState() {
    ::SetWindowOrgEx(GetHDC(), 0, 0, nullptr);
    ResetPatternOrigin();
    SetClip({});
}

}  // namespace Welkin

#include "welkin/pixels/pixmap/CDisplayPixmap.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "welkin/runtime/base/CException.h"

namespace Welkin {
namespace {

constexpr int kDibRowAlignment = 4;
constexpr int kDeepestPaletteDepth = 8;
// 72 dots per inch.
constexpr LONG kPixelsPerMetre = 2835;

// A BITMAPINFO with room for a whole colour table, which holds palette indices under DIB_PAL_COLORS.
struct DibInfo {
    BITMAPINFOHEADER header{};
    std::array<WORD, 256 * sizeof(RGBQUAD) / sizeof(WORD)> colors{};
};

}  // namespace

CDisplayPixmap::CDisplayPixmap(int depth, int width, int height)
    : CBasicPixmap(depth, width, height, 1, kDibRowAlignment) {}

void CDisplayPixmap::SetPort(DisplayPixmapPort* port) {
    if (port == port_) {
        return;
    }
    if (port_ != nullptr) {
        std::exchange(port_, nullptr)->SetPixmap(nullptr);
        dib_ = {};
    }
    if (port != nullptr) {
        dib_ = MakeDib(*port);
        port_ = port;
        port_->SetPixmap(this);
    }
}

void CDisplayPixmap::ResizeStorage() {
    if (port_ != nullptr) {
        dib_ = MakeDib(*port_);
    }
}

CDisplayPixmap::Dib CDisplayPixmap::MakeDib(DisplayPixmapPort& port) const {
    const int height = std::max(GetHeight(), 1);
    DibInfo info;
    info.header.biSize = sizeof(info.header);
    info.header.biWidth = std::max(GetWidth(), 1);
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(GetDepth());
    info.header.biCompression = BI_RGB;
    info.header.biXPelsPerMeter = kPixelsPerMetre;
    info.header.biYPelsPerMeter = kPixelsPerMetre;

    const DisplayPixmapPort::Device device = port.GetPixmapDevice();
    const bool usesPalette = device.depth <= kDeepestPaletteDepth;
    if (usesPalette) {
        std::iota(info.colors.begin(), info.colors.end(), WORD{0});
    }

    void* bits = nullptr;
    Dib dib;
    dib.bitmap.Reset(
        ThrowIfNullHandle(::CreateDIBSection(device.context, reinterpret_cast<const BITMAPINFO*>(&info),
                                             usesPalette ? DIB_PAL_COLORS : DIB_RGB_COLORS, &bits, nullptr, 0)));
    dib.bits = static_cast<uint8_t*>(bits);
    dib.imageBytes = GetRowBytes() * height;
    return dib;
}

}  // namespace Welkin

#include "tests/support/PixmapSamples.h"

#include <bit>
#include <cstring>
#include <random>

#include "welkin/pixels/pixmap/PixmapTileCursor.h"

namespace Testing {
namespace {

using namespace Welkin;

size_t CountSamples(const CPixmap& pixmap, const CIntRect& rect) {
    return static_cast<size_t>(int64_t{rect.Width()} * rect.Height() * pixmap.GetPlaneCount());
}

// Calls visit(address, index) for each sample, with its index in Samples.
template <class Visit>
void VisitSamples(const CPixmap& pixmap, const CIntRect& rect, TileChange change, const Visit& visit) {
    for (PixmapTileCursor cursor(pixmap, rect); cursor.Next(TileTouch::kYes);) {
        const PixelPlaneLayout& piece = cursor.LayoutPiece();
        for (int plane = 0; plane < piece.planeCount; ++plane) {
            for (int y = 0; y < piece.height; ++y) {
                const int64_t row = int64_t{plane} * rect.Height() + piece.top + y - rect.top;
                auto index = static_cast<size_t>(row * rect.Width() + piece.left - rect.left);
                uint8_t* address = piece.GetRow(plane, y);
                for (int x = 0; x < piece.width; ++x, address += piece.bytesPerSample) {
                    visit(address, index++);
                }
            }
        }
        cursor.Release(change, TileTouch::kNo);
    }
}

}  // namespace

Samples ReadSamples(const CPixmap& pixmap, const CIntRect& rect) {
    Samples samples(CountSamples(pixmap, rect));
    const auto size = static_cast<size_t>(pixmap.GetBytesPerSample());
    VisitSamples(pixmap, rect, TileChange::kUnchanged,
                 [&](const uint8_t* address, size_t index) { std::memcpy(&samples.at(index), address, size); });
    return samples;
}

void WriteSamples(CPixmap& pixmap, const Samples& samples) {
    const auto size = static_cast<size_t>(pixmap.GetBytesPerSample());
    VisitSamples(pixmap, pixmap.GetBounds(), TileChange::kChanged,
                 [&](uint8_t* address, size_t index) { std::memcpy(address, &samples.at(index), size); });
}

Samples WriteNoise(CPixmap& pixmap, uint32_t seed) {
    std::mt19937 random(seed);
    const uint32_t maximum = pixmap.GetDepth() == 8 ? 255 : 32768;
    Samples samples(CountSamples(pixmap, pixmap.GetBounds()));
    for (uint32_t& sample : samples) {
        sample = static_cast<uint32_t>(random() % (maximum + 1));
        if (pixmap.GetDepth() == 32) {
            sample = std::bit_cast<uint32_t>(static_cast<float>(sample) / static_cast<float>(maximum));
        }
    }
    WriteSamples(pixmap, samples);
    return samples;
}

}  // namespace Testing

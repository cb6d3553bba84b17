/*
 * Moves samples between the caller's raw planar buffers and float images. The run-time bit depth
 * is turned into a sample type once per plane, and the row loops then work on that type. Row
 * addresses come from the tile alone, so its sizes and row bytes must describe the buffers
 * correctly.
 */
#include "deblur/engine/deconvolve/planarTile.h"

#include <cstring>
#include <limits>
#include <type_traits>

#include "deblur/engine/image/finiteSample.h"
#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {
namespace {

// The sample value that stands for 1.0: 255, 65535, or 1 for float.
template <typename Sample>
constexpr float kWhite = std::is_integral_v<Sample> ? std::numeric_limits<Sample>::max() : 1;

// Calls body with a value of the depth's sample type; not at all for an unknown depth.
template <typename Body>
void withSampleType(int bitDepth, const Body& body) {
    switch (bitDepth) {
        case 8: return body(std::uint8_t{});
        case 16: return body(std::uint16_t{});
        case 32: return body(float{});
        default: return;
    }
}

// Widened before the product, so that large buffers do not overflow an int. In a tile 100 rows
// high, row 5 of plane 2 is row 205.
std::ptrdiff_t rowIndex(const planarTile& tile, int plane, int r) {
    return std::ptrdiff_t{plane} * tile.rect.height + r;
}

const void* sourceRow(const planarTile& tile, int plane, int r) {
    return static_cast<const std::byte*>(tile.source) + rowIndex(tile, plane, r) * tile.sourceRowBytes;
}

void* destinationRow(const planarTile& tile, int plane, int r) {
    return static_cast<std::byte*>(tile.destination) + rowIndex(tile, plane, r) * tile.destinationRowBytes;
}

}  // namespace

void readPlane(const planarTile& tile, int plane, const matrix& image) {
    withSampleType(tile.bitDepth, [&]<typename Sample>(Sample) {
        const auto toFloat = [](Sample sample) {
            if constexpr (std::is_integral_v<Sample>) {
                return static_cast<float>(sample) / kWhite<Sample>;
            } else {
                // Only float samples can be NaN or infinite, and a single one would spread over
                // the whole plane in the transform.
                return finiteSample(sample);
            }
        };
        for (int r = 0; r < image.rows; ++r) {
            mapRow(image.cols, image.row(r), toFloat, static_cast<const Sample*>(sourceRow(tile, plane, r)));
        }
    });
}

void writePlane(const matrix& image, const planarTile& tile, int plane) {
    withSampleType(tile.bitDepth, [&]<typename Sample>(Sample) {
        const auto toSample = [](float value) {
            // The constant comes first in std::max because a failed comparison returns the first
            // argument; swapped, a NaN would reach the integer cast. At 8 bits 0.5 gives 127.5,
            // stored as 127.
            return static_cast<Sample>(std::min(std::max(0.0f, value), 1.0f) * kWhite<Sample>);
        };
        for (int r = 0; r < image.rows; ++r) {
            mapRow(image.cols, static_cast<Sample*>(destinationRow(tile, plane, r)), toSample, image.row(r));
        }
    });
}

void copyPlane(const planarTile& tile, int plane) {
    withSampleType(tile.bitDepth, [&]<typename Sample>(Sample) {
        for (int r = 0; r < tile.rect.height; ++r) {
            // Stays defined when the two rows overlap, as they do if both pointers name one
            // buffer. Bytes past the rectangle's width are left alone.
            std::memmove(destinationRow(tile, plane, r), sourceRow(tile, plane, r), tile.rect.width * sizeof(Sample));
        }
    });
}

}  // namespace ZanthDeblur

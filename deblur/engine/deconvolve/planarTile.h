// A rectangle of planar pixels to deconvolve, and the conversion of its samples to and from engine images.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// Each buffer holds its planes one after another, a plane being rect.height rows of the buffer's row bytes.
struct planarTile {
    const void* source = nullptr;
    void* destination = nullptr;
    pixelRect rect{};  // In the frame of the records' scaled regions.
    int planeCount = 0;
    int sourceRowBytes = 0;
    int destinationRowBytes = 0;
    int bitDepth = 8;  // 8, 16 (0 to 65535) or 32 (float, 0 to 1).
};

constexpr bool isSupportedDepth(int bitDepth) {
    return bitDepth == 8 || bitDepth == 16 || bitDepth == 32;
}

// Fills an image of the rectangle's size from a source plane, on the scale 0 to 1.
void readPlane(const planarTile& tile, int plane, const matrix& image);

// Clamps to 0..1, NaN to 0, and truncates to the destination's depth.
void writePlane(const matrix& image, const planarTile& tile, int plane);

// Copies a plane's samples as they are.
void copyPlane(const planarTile& tile, int plane);

}  // namespace ZanthDeblur

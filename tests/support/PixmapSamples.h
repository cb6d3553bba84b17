// Puts known samples into any kind of pixmap and reads them out again.
#pragma once

#include <cstdint>
#include <vector>

#include "welkin/pixels/pixmap/CPixmap.h"

namespace Testing {

// The bits of samples, plane by plane and row by row.
using Samples = std::vector<uint32_t>;

Samples ReadSamples(const Welkin::CPixmap& pixmap, const Welkin::CIntRect& rect);
inline Samples ReadSamples(const Welkin::CPixmap& pixmap) {
    return ReadSamples(pixmap, pixmap.GetBounds());
}
void WriteSamples(Welkin::CPixmap& pixmap, const Samples& samples);

// Fills the pixmap with noise over the range in use at its depth, and returns what it wrote.
Samples WriteNoise(Welkin::CPixmap& pixmap, uint32_t seed = 1);

}  // namespace Testing

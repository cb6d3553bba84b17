// The arithmetic of scaling: one plane at a time, one source row at a time, with no intermediate image.
#pragma once

#include "welkin/pixels/pixmap/PixelPlaneLayout.h"
#include "welkin/pixels/process/ScaleAxis.h"

namespace Welkin {

// Fills each plane of `destination` from the source plane of the same number. `source` must hold just the samples that
// the axes name for the destination's rectangle. Sample is uint8_t, uint16_t or float.
template <class Sample>
void ResamplePlanes(const PixelPlaneLayout& destination, const PixelPlaneLayout& source, const ScaleAxis& horizontal,
                    const ScaleAxis& vertical);

}  // namespace Welkin

// Hands finished pixels to the host. These serve the current filter, on the host's thread.
#pragma once

#include "welkin/pixels/pixmap/CPixmap.h"

namespace Welkin {

// Writes the first `planeCount` planes (below 1: all) over the part of `rect` that lies in the image. The pixmap has
// the document's depth. Throws a silent CAbort when the user has cancelled, and CSystemError with the host's code when
// the pixels did not arrive.
void WriteOutputViaAdvanceState(const CPixmap& pixmap, const CIntRect& rect, int planeCount = kAllPlanes);

inline void WritePixmapToHostOutput(const CPixmap& pixmap, int planeCount = kAllPlanes) {
    WriteOutputViaAdvanceState(pixmap, pixmap.GetBounds(), planeCount);
}

}  // namespace Welkin

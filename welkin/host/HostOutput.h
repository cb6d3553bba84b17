// Hands finished pixels to the host. These serve the current filter, on the host's thread.
#pragma once

#include "welkin/pixels/pixmap/CPixmap.h"

namespace Welkin {

// Writes the first `planeCount` planes (below 1: all) over the part of `rect` that lies in the image. The pixmap has
// the document's depth. Throws a silent CAbort when the user has cancelled, and when the pixels did not arrive a
// CError that explains the host's code as the host's error table does (-50 when the host offers no way to take them).
void WriteOutputViaAdvanceState(const CPixmap& pixmap, const CIntRect& rect, int planeCount = kAllPlanes);

inline void WritePixmapToHostOutput(const CPixmap& pixmap, int planeCount = kAllPlanes) {
    WriteOutputViaAdvanceState(pixmap, pixmap.GetBounds(), planeCount);
}

}  // namespace Welkin

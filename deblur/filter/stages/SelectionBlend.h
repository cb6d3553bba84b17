// Limits deblurring to the selection.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/pixels/pixmap/CPixmap.h"

namespace Project {

// Mixes the first `planeCount` planes of `result` with those of `source` under `rect`: (1 - m) source + m result, where
// the mask m is the source's plane `planeCount`. A source without that plane has no selection, and nothing changes.
// The depth is the pixmaps' own. User-interface thread only.
void BlendResultBySelection(const CIntRect& rect, const CPixmap& source, CPixmap& result, int planeCount);

}  // namespace Project

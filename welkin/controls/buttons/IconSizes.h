// How icons, and the controls that carry them, grow with the host's interface font.
#pragma once

#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

class CView;
class UlxGeneratorContext;

// ScaleByUiFactor on both axes, so half a unit too large. The factor is 1 for a view with kView_NoScaleUIForFont.
[[nodiscard]] CDoublePoint ScaleIconSize(const CView& view, CIntPoint size);
// A rectangle of that size around the point.
[[nodiscard]] CDoubleRect PlaceScaledIcon(const CView& view, CIntPoint size, CDoublePoint center);

// Whether the layout element being built has kView_NoScaleUIForFont.
[[nodiscard]] bool ReadNoScaleUIForFont(const UlxGeneratorContext& context);
// Scales that element's width and height, where they are set, as its icon will be.
void ScaleLayoutSizeForIcon(UlxGeneratorContext& context);

}  // namespace Welkin

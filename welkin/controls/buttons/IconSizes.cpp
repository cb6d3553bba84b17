/*
 * Applies the interface scale factor to icon sizes, both for live views and for layout elements
 * still being built. Both read the same no-scale option, one from the view and one from the
 * element's record, so a control and its icon grow alike.
 */
#include "welkin/controls/buttons/IconSizes.h"

#include "welkin/graphics/screen/Scaling.h"
#include "welkin/layout/attributes/ViewAttributes.h"
#include "welkin/views/core/CView.h"

namespace Welkin {

CDoublePoint ScaleIconSize(const CView& view, CIntPoint size) {
    const bool unscaled = view.GetNoScaleUIForFont();
    return {ScaleByUiFactor(size.x, unscaled), ScaleByUiFactor(size.y, unscaled)};
}

CDoubleRect PlaceScaledIcon(const CView& view, CIntPoint size, CDoublePoint center) {
    const CDoublePoint scaled = ScaleIconSize(view, size);
    // An icon scaled to 24 by 24 around (50, 50) starts at (38, 38).
    return CDoubleRect::FromOriginAndSize(center - scaled / 2, scaled);
}

bool ReadNoScaleUIForFont(const UlxGeneratorContext& context) {
    return (ReadViewOptions(context) & kView_NoScaleUIForFont) != 0;
}

void ScaleLayoutSizeForIcon(UlxGeneratorContext& context) {
    const bool unscaled = ReadNoScaleUIForFont(context);
    // Pointers let the loop change the record in place, so a second call would scale the lengths
    // again. Lengths that are not set stay unset.
    for (LayoutLength* length : {&context.record.width, &context.record.height}) {
        if (*length) {
            *length = ScaleByUiFactor(**length, unscaled);
        }
    }
}

}  // namespace Welkin

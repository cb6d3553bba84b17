#include "deblur/dialog/main/PColorButton.h"

namespace Project {

void PColorButton::SetColor(CColor color) {
    color_ = color;
    Invalidate();
}

// Neither a face nor a label: the one unit round the swatch shows what lies behind, pressed or not.
void PColorButton::DrawContent(const CDrawArea& area) {
    DrawParentBehind(area);
    area.GetPort().FillRect(GetContentRect().InsetBy(1, 1), CPaintState(color_));
}

}  // namespace Project

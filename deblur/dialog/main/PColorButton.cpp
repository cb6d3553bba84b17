#include "deblur/dialog/main/PColorButton.h"

namespace Project {

void PColorButton::SetColor(CColor color) {
    color_ = color;
    Invalidate();
}

void PColorButton::DrawContent(const CDrawArea& area) {
    CButton::DrawContent(area);
    area.GetPort().FillRect(GetContentRect().InsetBy(1, 1), CPaintState(color_));
}

}  // namespace Project

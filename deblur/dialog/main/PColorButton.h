// A button whose face is a swatch of one colour.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/controls/buttons/CButton.h"
#include "welkin/graphics/theme/CColor.h"

namespace Project {

class PColorButton final : public CButton {
public:
    PColorButton(CView* parent, UlxGeneratorContext& context) : CButton(parent, context) {}

    void SetColor(CColor color);

    // CView
    void DrawContent(const CDrawArea& area) override;

private:
    CColor color_ = kBlackColor;
};

}  // namespace Project

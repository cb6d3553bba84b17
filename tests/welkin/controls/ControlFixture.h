// A window fixture whose layouts may name every control.
#pragma once

#include <gmock/gmock.h>

#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"
#include "welkin/assembled/ViewClassRegistrars.h"

namespace Testing {

class ControlFixture : public WindowFixture {
protected:
    ControlFixture() { Welkin::ReferenceViewClassRegistrars(); }

    // The colour that has been drawn at a point, which is counted from the view's top left corner.
    static std::uint32_t ColorAt(const Welkin::CView& view, Welkin::CDoublePoint point) {
        const Welkin::CIntPoint pixel((view.LocalToPortRect(view.GetBounds()).TopLeft() + point) *
                                      view.GetScaleFactor());
        return Screenshot::OfDrawingIn(view.GetWindow()->GetWindowHandle()).At(pixel.x, pixel.y);
    }
};

}  // namespace Testing

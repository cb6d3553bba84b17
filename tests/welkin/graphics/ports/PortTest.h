// A black image to draw into, and things to draw with.
#pragma once

#include <gmock/gmock.h>

#include "tests/support/ImagePixels.h"
#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"

namespace Welkin {

using Testing::ClearImage;
using Testing::CountPixels;
using Testing::PaintedBounds;
using Testing::PixelAt;

inline constexpr CColor kRed = 0xFF0000;
inline constexpr CColor kGreen = 0x00FF00;
inline constexpr CColor kBlue = 0x0000FF;
inline constexpr CDoubleRect kEverywhere(-500, -500, 500, 500);

class PortTest : public testing::Test {
protected:
    PortTest() { ClearImage(image_); }

    void SetScale(double scale) { SetDCScale(image_.GetHDC(), scale); }

    // What has been drawn since the last call.
    CIntRect TakePainted() {
        const CIntRect bounds = PaintedBounds(image_);
        ClearImage(image_);
        return bounds;
    }

    CImage image_{120, 90};
    const CPaintState red_{kRed};
    const CPaintState green_{kGreen};
    const CPenState bluePen_{kBlue};
};

}  // namespace Welkin

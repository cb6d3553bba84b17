// What the preview says about something that is drawn on it.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Geometry.h"

namespace Project {

struct PreviewTip {
    // The texts are localized when they are shown. `box` is the thing itself, in the pane's view coordinates.
    PreviewTip(const char* tipText, const char* helpText, const CDoubleRect& box)
        : text(tipText), help(helpText), rect(box.OffsetBy(0, kDrop)) {}

    static constexpr double kDrop = 5;

    CUtf8String text;
    CUtf8String help;
    CDoubleRect rect;
};

}  // namespace Project

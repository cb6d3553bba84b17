// What the preview or the kernel list says about something that is drawn on it.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Geometry.h"

namespace Project {

class PKernel;

struct PreviewTip {
    // The texts are localized when they are shown. `box` is the thing itself, in its view's coordinates.
    PreviewTip(const char* tipText, const char* helpText, const CDoubleRect& box)
        : text(tipText), help(helpText), rect(box.OffsetBy(0, kDrop)) {}

    static constexpr double kDrop = 5;

    CUtf8String text;
    CUtf8String help;
    CDoubleRect rect;
};

// For the warning icon of a kernel that fails the plausibility test.
[[nodiscard]] PreviewTip MakePoorKernelTip(const PKernel& kernel, const CDoubleRect& box);

}  // namespace Project

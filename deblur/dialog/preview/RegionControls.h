// The knob, buttons and handles on one kernel's region: where they are on the preview, and which are there at present.
#pragma once

#include <optional>

#include "deblur/dialog/preview/RegionGeometry.h"

namespace Project {

class PKernel;
class PPreviewPane;

enum class RegionControl { kNone, kKnob, kPoorKernelIcon, kCancelButton, kStartButton, kProgressBar };

// A snapshot, in view coordinates. Make it afresh after anything has changed.
class RegionControls {
public:
    RegionControls(const PPreviewPane& pane, const PKernel& kernel);

    [[nodiscard]] const CDoubleRect& GetRect() const { return rect_; }
    [[nodiscard]] bool IsActive() const { return active_; }
    // Only the active kernel's buttons and progress bar take the pointer.
    [[nodiscard]] bool Has(RegionControl control) const;
    // Whether it is there or not.
    [[nodiscard]] CDoubleRect GetBox(RegionControl control) const;

    [[nodiscard]] RegionControl FindControl(CDoublePoint point) const;
    // Only the active kernel has handles, and only if it is an estimated one.
    [[nodiscard]] std::optional<RegionHandle> FindHandle(CDoublePoint point) const;

private:
    const PKernel& kernel_;
    CDoubleRect rect_;
    bool active_;
};

// A control under the pointer, and whose it is.
struct RegionHit {
    explicit operator bool() const { return kernel != nullptr; }

    PKernel* kernel = nullptr;
    RegionControl control = RegionControl::kNone;
};

// The active kernel's controls come first, then the others' in list order.
[[nodiscard]] RegionHit FindRegionAt(const PPreviewPane& pane, CDoublePoint point);
[[nodiscard]] std::optional<RegionHandle> FindActiveHandleAt(const PPreviewPane& pane, CDoublePoint point);

}  // namespace Project

// A port over all monitors, for drag feedback and for measuring text outside any window.
#pragma once

#include "welkin/graphics/ports/CScreenPort.h"

namespace Welkin {

// Starts with (0, 0) at the top-left corner of the monitors' bounding rectangle, clipped to the usable desktop.
class CDesktopPort final : public CScreenPort {
public:
    // Throws CSystemError.
    CDesktopPort();

    // CSystemPort
    [[nodiscard]] HDC GetHDC() const override { return dc_.Get(); }
    [[nodiscard]] CDoubleRect GetLocalBounds() const override;
    // Always read back from the device context.
    [[nodiscard]] CRegion GetClip() const override { return ReadDeviceClip(); }

private:
    [[nodiscard]] CDoublePoint LocateOnScreen() const override { return GetSurfaceCorner(); }
    [[nodiscard]] CDoublePoint GetSurfaceCorner() const override { return {bounds_.left, bounds_.top}; }

    void CreateDisplayDC(CRegion usable);

    UniqueDC dc_;
    CDoubleRect bounds_{};
};

}  // namespace Welkin

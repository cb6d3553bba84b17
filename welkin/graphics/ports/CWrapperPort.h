// A port over a device context that the system lends for one paint or one owner-drawn item.
#pragma once

#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/runtime/base/Handles.h"

namespace Welkin {

// The device context goes back as it came: when the port ends, its whole state is restored, and only then are the
// port's own paints, pens and fonts let go.
class CWrapperPort final : public CSystemPort {
public:
    // The bounds reach to the right and bottom of what the device context can draw on at this moment.
    explicit CWrapperPort(HDC dc);

    // CSystemPort
    [[nodiscard]] HDC GetHDC() const override { return dc_; }
    [[nodiscard]] CDoubleRect GetLocalBounds() const override;

private:
    HDC dc_;
    ScopedSavedDC lenderState_;
    CDoublePoint extent_{};  // In pixels: callers may set their scale after making the port.
};

}  // namespace Welkin

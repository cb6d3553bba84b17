// A port over a device context that the system lends for one paint or one owner-drawn item.
#pragma once

#include "welkin/graphics/ports/CSystemPort.h"

namespace Welkin {

class CWrapperPort final : public CSystemPort {
public:
    // The bounds reach to the right and bottom of what the device context can draw on at this moment.
    explicit CWrapperPort(HDC dc);

    // CSystemPort
    [[nodiscard]] HDC GetHDC() const override { return dc_; }
    [[nodiscard]] CDoubleRect GetLocalBounds() const override;

private:
    HDC dc_;
    CDoublePoint extent_{};  // In pixels: callers may set their scale after making the port.
};

}  // namespace Welkin

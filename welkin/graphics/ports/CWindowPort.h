// The port of a native window's client area.
#pragma once

#include "welkin/graphics/ports/CScreenPort.h"

namespace Welkin {

// The window that embeds the port owns the handle and the device context, and supplies them.
class CWindowPort : public CScreenPort {
public:
    [[nodiscard]] virtual HWND GetHWND() const = 0;

    // The client area, limited to the window's shape if it has one, in local coordinates.
    [[nodiscard]] CRegion GetVisibleRegion() const;

    // CSystemPort
    [[nodiscard]] CDoubleRect GetLocalBounds() const override;
    // Scrolls by whole pixels rather than whole view units. Invalidates nothing.
    CRegion ScrollRect(const CDoubleRect& rect, double dx, double dy) override;

protected:
    [[nodiscard]] CDoublePoint LocateOnScreen() const override;
};

}  // namespace Welkin

// What a view is asked to draw: a port and the part of it that needs drawing.
#pragma once

#include "welkin/graphics/screen/CRegion.h"
#include "welkin/runtime/base/Geometry.h"

#include <utility>

namespace Welkin {

class CSystemPort;

// The region is the area's own copy, in the port's drawing coordinates. The port must outlive the area.
class CDrawArea {
public:
    CDrawArea(CSystemPort& port, CRegion region) : port_(&port), region_(std::move(region)) {}
    // Another region of the same port.
    CDrawArea(const CDrawArea& area, CRegion region) : CDrawArea(area.GetPort(), std::move(region)) {}

    [[nodiscard]] CSystemPort& GetPort() const { return *port_; }
    [[nodiscard]] const CRegion& GetRegion() const { return region_; }
    [[nodiscard]] CDoubleRect GetBounds() const { return region_.GetBoundsRect(); }
    void SetRegion(CRegion region) { region_ = std::move(region); }

private:
    CSystemPort* port_;
    CRegion region_;
};

}  // namespace Welkin

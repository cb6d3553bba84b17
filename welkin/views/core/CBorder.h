// A decoration around a pane's bounds. The pane owns it (CPane::SetFrameBorder).
#pragma once

#include "welkin/graphics/screen/CRegion.h"

namespace Welkin {

class CDrawArea;
class CPane;

// Every operation is given the pane's bounds and works in the pane's coordinates.
class CBorder {
public:
    CBorder() = default;
    virtual ~CBorder() = default;
    CBorder(const CBorder&) = delete;
    CBorder& operator=(const CBorder&) = delete;

    // Null until a pane takes the border.
    [[nodiscard]] CPane* GetOwner() const { return owner_; }
    void SetOwner(CPane* owner) { owner_ = owner; }

    // The names are the pane's view of things: its "interior" is all that it covers, border included, and the "outer"
    // region is what is left for its own drawing.
    [[nodiscard]] virtual CRegion GetInteriorRegion(const CDoubleRect& bounds) const = 0;
    [[nodiscard]] virtual CRegion GetOuterRegion(const CDoubleRect& bounds) const = 0;
    // What the border itself covers.
    [[nodiscard]] virtual CRegion GetFrameRegion(const CDoubleRect& bounds) const = 0;
    virtual void Draw(const CDrawArea& area, const CDoubleRect& bounds) = 0;

private:
    CPane* owner_ = nullptr;
};

}  // namespace Welkin

/*
 * Reads a lent device context's clip box once, in pixels, and divides its right and bottom edges
 * by the current scale whenever bounds are requested.
 */
#include "welkin/graphics/ports/CWrapperPort.h"

#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"

namespace Welkin {

CWrapperPort::CWrapperPort(HDC dc) : dc_(dc), lenderState_(dc) {
    const stSetTemporaryGDIMatrix pixels(dc, 1.0);
    RECT box{};
    if (::GetClipBox(dc, &box) != ERROR) {
        extent_ = CDoublePoint(box.right, box.bottom);
    }
}

CDoubleRect CWrapperPort::GetLocalBounds() const {
    return CDoubleRect::FromOriginAndSize({}, extent_ / GetScale());
}

}  // namespace Welkin

#include "welkin/graphics/ports/stSetTemporaryGDIMatrixTransform.h"

#include "welkin/graphics/ports/CSystemPort.h"

namespace Welkin {

stSetTemporaryGDIMatrixTransform::stSetTemporaryGDIMatrixTransform(CSystemPort& port, double factor,
                                                                   const CDoublePoint& origin)
    : port_(port), savedOrigin_(port.GetOrigin()), matrix_(std::in_place, port.GetHDC(), factor) {
    port_.SetOrigin(origin);
}

stSetTemporaryGDIMatrixTransform::~stSetTemporaryGDIMatrixTransform() {
    matrix_.reset();
    port_.SetOrigin(savedOrigin_);
}

}  // namespace Welkin

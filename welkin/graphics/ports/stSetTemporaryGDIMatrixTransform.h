// A scope in which a port has another scale and another origin.
#pragma once

#include <optional>

#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

class CSystemPort;

// `origin` is in the units of the new scale.
class stSetTemporaryGDIMatrixTransform {
public:
    stSetTemporaryGDIMatrixTransform(CSystemPort& port, double factor, const CDoublePoint& origin);
    ~stSetTemporaryGDIMatrixTransform();
    stSetTemporaryGDIMatrixTransform(const stSetTemporaryGDIMatrixTransform&) = delete;
    stSetTemporaryGDIMatrixTransform& operator=(const stSetTemporaryGDIMatrixTransform&) = delete;

private:
    CSystemPort& port_;
    // In the units of the old scale, so it is read before the matrix is set and put back after the matrix has ended.
    CDoublePoint savedOrigin_;
    std::optional<stSetTemporaryGDIMatrix> matrix_;
};

}  // namespace Welkin

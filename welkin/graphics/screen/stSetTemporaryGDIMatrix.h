// The scale that a device context carries in its world transform, and a scope in which it carries another.
#pragma once

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

// Puts the device context into the advanced graphics mode with a uniform scale, for good.
void SetDCScale(HDC dc, double factor);

// A factor of 1 lets the caller address single pixels of a device context that otherwise takes view units.
class stSetTemporaryGDIMatrix {
public:
    stSetTemporaryGDIMatrix(HDC dc, double factor);
    ~stSetTemporaryGDIMatrix();
    stSetTemporaryGDIMatrix(const stSetTemporaryGDIMatrix&) = delete;
    stSetTemporaryGDIMatrix& operator=(const stSetTemporaryGDIMatrix&) = delete;

private:
    HDC dc_;
    int savedMode_;
    XFORM savedTransform_{};
    bool changed_ = false;
};

}  // namespace Welkin

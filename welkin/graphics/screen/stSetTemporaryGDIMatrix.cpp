/*
 * Keeps a device context's scale in the two diagonal elements of its world transform. The scope
 * object saves the transform, replaces the scale if it differs, and puts the old state back when
 * it ends.
 */
#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"

#include "welkin/graphics/screen/Scaling.h"
#include "welkin/runtime/base/Math.h"

namespace Welkin {
namespace {

// The transform comes by value, so the scope's saved copy stays intact for the destructor.
void SetTransformScale(HDC dc, XFORM transform, double factor) {
    transform.eM11 = transform.eM22 = static_cast<float>(factor);
    ::SetWorldTransform(dc, &transform);
}

}  // namespace

void SetDCScale(HDC dc, double factor) {
    ::SetGraphicsMode(dc, GM_ADVANCED);
    // Starting from a zeroed transform also drops any earlier offset or shear.
    SetTransformScale(dc, XFORM{}, factor);
}

stSetTemporaryGDIMatrix::stSetTemporaryGDIMatrix(HDC dc, double factor)
    : dc_(dc), savedMode_(::SetGraphicsMode(dc, GM_ADVANCED)) {
    ::GetWorldTransform(dc_, &savedTransform_);
    changed_ = !IsNearlyEqual(savedTransform_.eM11, factor, kScaleTolerance) ||
               !IsNearlyEqual(savedTransform_.eM22, factor, kScaleTolerance);
    if (changed_) {
        SetTransformScale(dc_, savedTransform_, factor);
    }
}

stSetTemporaryGDIMatrix::~stSetTemporaryGDIMatrix() {
    if (changed_) {
        // In this order: GDI leaves the advanced mode only under the identity transform.
        ::SetWorldTransform(dc_, &savedTransform_);
        ::SetGraphicsMode(dc_, savedMode_);
    }
}

}  // namespace Welkin

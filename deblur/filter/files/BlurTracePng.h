// A kernel's image as a PNG picture.
#pragma once

#include "deblur/engine/image/matrix.h"
#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CStream.h"
#include "welkin/runtime/base/CUtf8String.h"

namespace Project {

// 16-bit grey, with the largest value white. False when the image is empty or the stream fails.
[[nodiscard]] bool WriteBlurTracePng(const ZanthDeblur::matrix& kernel, CStream& stream);

// Takes square grey and RGB pictures of 8 and 16 bits. The kernel sums to 1, unless it is black; an even side gains a
// last row and column of zeros. A picture that is refused sets the localized message, one that is damaged does not.
// A stream too short for the signature throws.
[[nodiscard]] bool ReadBlurTracePng(ZanthDeblur::matrix& kernel, int maximumSide, CStream& stream,
                                    CUtf8String& message);

}  // namespace Project

// What a 32-bit sample of the picture becomes on its way into the engine.
#pragma once

#include <cmath>

namespace ZanthDeblur {

// A transform would spread one NaN or infinity over its whole image, so they read as black or white. Finite values
// stay as they are, also outside 0 to 1.
inline float finiteSample(float sample) {
    if (std::isfinite(sample)) {
        return sample;
    }
    return sample > 0 ? 1 : 0;
}

}  // namespace ZanthDeblur

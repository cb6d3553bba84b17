// Proposes where to estimate a kernel: a well-exposed window with strong edges in many directions.
#pragma once

#include <optional>
#include <vector>

#include "deblur/engine/image/matrix.h"
#include "deblur/engine/image/sourceNoise.h"

namespace ZanthDeblur {

// Position only ranks the windows that are good enough; it excludes none.
enum class positionWeighting { kCentre = 0, kPoint = 1, kNone = 2 };

// Sizes, rectangles and the point are in source pixels, from the picture's top-left corner.
struct regionRequest {
    pixelSize sourceSize{};
    pixelSize kernelSize{};  // Sides below 31 count as 31.
    sourceNoise noiseKind = sourceNoise::kAuto;
    float noiseLevel = 0;                      // Noisy pictures try larger windows first.
    std::vector<pixelRect> existingRegions{};  // Their edges do not count, and none may cover over 80 % of the answer.
    positionWeighting weighting = positionWeighting::kCentre;
    pixelPoint point{};  // For kPoint.
};

// `image` is the grey picture at any resolution. The answer measures 5 to 22 kernel sizes unless the picture's edge
// cuts it; there is none when no such window fits or is good enough.
std::optional<pixelRect> findEstimationRegions(const matrix& image, const regionRequest& request);

}  // namespace ZanthDeblur

// The levels of a blind estimation: the kernel's sizes from coarse to fine, and the patch at each of them.
#pragma once

#include <vector>

#include "deblur/engine/estimate/estimationOptions.h"
#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

inline constexpr int kSmallestKernelSide = 3;

// Close to 1/sqrt(2), but the sizes depend on its being exactly this.
inline constexpr float kPyramidFactor = 0.7071f;

// The distinct odd kernel sizes, coarsest first, without the `skippedSteps` finest steps; never empty.
std::vector<pixelSize> computePyramidSizes(pixelSize kernel, float factor, int minimumSide, int skippedSteps);

// Fills two images of the patch's size: weights that fall to 0 around the masked pixels, and the patch blurred where
// they do. The filters wrap around, so a masked pixel near a border also counts at the opposite one.
void prepareMaskedPatch(const byteMatrix& mask, const matrix& patch, pixelSize kernel, const matrix& weights,
                        const matrix& image);

struct estimationLevel {
    matrix image;
    matrix weights;  // Of the image's size; they scale the gradients before the edges are chosen.
    float noise = 0;
    bool guarded = false;  // Suppress small kernel values, and stop when the kernel worsens.
    bool reportsProgress = false;
};

class estimationPyramid {
public:
    estimationPyramid(const matrix& patch, const byteMatrix& mask, pixelSize kernel, const estimationOptions& options);

    int levelCount() const { return static_cast<int>(sizes_.size()); }
    bool isLast(int index) const { return index + 1 == levelCount(); }
    pixelSize kernelSize(int index) const { return sizes_[index]; }

    // The patch reduced as the level's kernel is from the wanted one.
    estimationLevel refinementLevel(int index) const;

    // The patch reduced as the level's kernel is from the last level's.
    estimationLevel candidateLevel(int index) const;

private:
    estimationLevel makeLevel(int index, pixelSize fullKernel) const;

    pixelSize wantedKernel_;
    std::vector<pixelSize> sizes_;
    float noise_;
    bool guardsLastLevels_;
    matrix image_;
    matrix weights_;  // Empty without a mask.
};

}  // namespace ZanthDeblur

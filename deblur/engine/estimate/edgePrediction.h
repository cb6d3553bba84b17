// Predicts the gradients of the sharp image from a latent one: denoise, steepen, differentiate, keep strong edges.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// Lasts for one pyramid level. Every prediction lowers the threshold, the step and the range deviation by a tenth,
// but leaves the threshold at 0.1 or more, even if that raises it.
struct predictionState {
    matrix suppressedMask{};  // 1 where the gradient is dropped. A pixel once kept stays kept.
    matrix edgeWeights{};     // Of the latent image's size.
    float initialRangeSigma = 0.5f;
    float edgeThreshold = 0;  // 0 until the first prediction.
    float shockStep = 1;
    float rangeSigma = 0.5f;
    pixelSize kernelSize{};
};

// Fills the two gradient images, of the latent image's size.
void predictEdges(predictionState& state, const matrix& latent, const matrix& gradX, const matrix& gradY);

// The first prediction of a level, which chooses the threshold. It tests |g| w against the threshold, where later
// ones test |g|^2 w against its square.
void initialEdgePrediction(predictionState& state, const matrix& latent, const matrix& gradX, const matrix& gradY);

// The highest quantised magnitude that `minCount` pixels reach in each of `binCount` orientations, or 0 if there is
// none. Magnitudes above a non-zero cap count as the cap. The three images have one size, and binCount is at least 1.
//
// A pixel's orientation bin is trunc(t / (pi / binCount)), at most binCount - 1, for the angle t = atan2(y, x) of
// its gradient turned into [0, pi] by adding pi to a negative one. It is found as the number of bin borders
// b pi / binCount that t has reached, each by the sign of a cross product with the border's direction. The two agree
// up to rounding at a border, except that a vertical difference of -0 counts as +0 and a zero gradient falls in the
// last bin, not the first; with a magnitude taken from the gradients, that pixel is at level 0, which never counts.
float selectEdgeThreshold(const matrix& gradX, const matrix& gradY, const matrix& magnitude, int binCount, int minCount,
                          float magnitudeCap);

}  // namespace ZanthDeblur

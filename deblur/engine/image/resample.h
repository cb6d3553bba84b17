// Changing an image's size: resampling, and margins around it.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// Resamples to the destination's size: area averaging in a direction that shrinks, then bilinear interpolation in
// one that grows.
void resizeMatrix(const matrix& source, const matrix& destination);

// The same into a new image.
[[nodiscard]] matrix resized(const matrix& source, pixelSize size);

// A new kernel of another size whose magnitudes sum to 1 (or are all 0).
[[nodiscard]] matrix resizedKernel(const matrix& kernel, pixelSize size);

// Area averaging along one direction; the other keeps its size.
void shrinkColumns(const matrix& source, const matrix& destination);
void shrinkRows(const matrix& source, const matrix& destination);

// Pixel centres are aligned; beyond the outermost ones the edge values hold.
void enlargeBilinear(const matrix& source, const matrix& destination);

// What lies beyond an image's border.
enum class padMode {
    kWrap,       // The opposite side: no margins are made.
    kConstant,   // One value, 0 in convolutions.
    kReplicate,  // The nearest edge pixel.
};

struct margins {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

// A new image: the source inside margins that replicate its edges, or else hold `value`.
[[nodiscard]] matrix padMatrix(const matrix& source, const margins& added, padMode mode, float value = 0);

// Fills the part of `outer` that lies outside `inner` with the nearest pixel of `inner`.
void replicateBorders(const matrix& image, const pixelRect& outer, const pixelRect& inner);

// Samples the destination's rectangle around (x, y) of the source; positions outside take the nearest edge pixel.
void extractWindowBilinear(const matrix& source, const matrix& destination, float x, float y);

}  // namespace ZanthDeblur

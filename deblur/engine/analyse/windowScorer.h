// Judges how well a kernel could be estimated in any window of a reduced picture.
#pragma once

#include <span>
#include <vector>

#include "deblur/engine/image/matrix.h"
#include "deblur/engine/image/resample.h"

namespace ZanthDeblur {

// Sums over boxes whose edges a 5 x 5 Gaussian G softens. With B the box's indicator convolved with G,
//
//   over(box) = sum over all q of B(q) image(q) = sum over the box's q of (image convolved with G)(q),
//
// the image continued beyond its border as `border` says. Smoothing the image once instead of each box leaves
// four look-ups in a summed-area table for a box of any size. The two are equal, and the look-ups in bounds, only
// while the box lies inside the image; nothing checks that here, since the look-ups run once per box of a scan.
class softBoxSums {
public:
    softBoxSums(const matrix& image, padMode border);

    // The box lies inside the image.
    float over(const pixelRect& box) const;

private:
    basicMatrix<double> table_;  // Entry (r, c) sums the rows before r and the columns before c.
};

class windowScorer {
public:
    // Edges inside the `ignored` rectangles do not count. An orientation counts in a box that holds more than
    // `fewestEdgePixels` of it.
    windowScorer(const matrix& reduced, std::span<const pixelRect> ignored, int binCount, int fewestEdgePixels);

    // (orientations + 10 x mean gradient) x mean exposure weight, for a box that is inside the image and not empty.
    // The caller checks that, once for all the boxes of a scan.
    float score(const pixelRect& box) const;

private:
    struct edgeMap;
    windowScorer(const edgeMap& edges, int binCount, int fewestEdgePixels);

    float fewestEdgePixels_;
    softBoxSums magnitude_;
    softBoxSums exposure_;
    std::vector<softBoxSums> orientations_;
};

}  // namespace ZanthDeblur

/*
 * Fills the space between an image and its larger transform size, and blends the seams with a
 * blurred copy. padForFft builds a strip below, a strip to the right and the corner between them,
 * each including the known lines around it, and copies their interiors into place. edgeTaper blurs
 * that extended image and mixes the two by the weights of taperWeights, which come from the
 * kernel's autocorrelation along each axis.
 */
#include "deblur/engine/image/taper.h"

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/convolution.h"
#include "deblur/engine/image/gaussian.h"
#include "deblur/engine/image/harmonic.h"
#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {
namespace {

// Fills a line between its two ends. The fractions are i/n, not i/(n - 1), so the last step is twice the others.
void fillRamp(float* line, std::ptrdiff_t step, int n) {
    const float first = line[0];
    const float last = line[(n - 1) * step];
    // With n = 5 the last value's share runs 0, 1/5, 2/5, 3/5, 1.
    for (int i = 1; i < n - 1; ++i) {
        line[i * step] = ratio(n - i, n) * first + ratio(i, n) * last;
    }
}

// `gap` rows between the source's last and first row, with both of those.
matrix bottomStrip(const matrix& source, int gap) {
    matrix strip(gap + 2, source.cols);
    source.rowView(source.rows - 1).copyTo(strip.rowView(0));
    source.rowView(0).copyTo(strip.rowView(gap + 1));
    // The ramps close the two short sides, so that the strip has a complete border for the
    // harmonic fill. Stepping by the stride walks down a column.
    fillRamp(&strip(0, 0), strip.stride, strip.rows);
    fillRamp(&strip(0, strip.cols - 1), strip.stride, strip.rows);
    fillHarmonic(strip, strip);
    return strip;
}

// `gap` columns between the source's last and first column, with both of those.
matrix rightStrip(const matrix& source, int gap) {
    matrix strip(source.rows, gap + 2);
    source.columnView(source.cols - 1).copyTo(strip.columnView(0));
    source.columnView(0).copyTo(strip.columnView(gap + 1));
    fillRamp(strip.row(0), 1, strip.cols);
    fillRamp(strip.row(strip.rows - 1), 1, strip.cols);
    fillHarmonic(strip, strip);
    return strip;
}

// The block lies diagonally beyond the source, so its borders come from the strips with their ends
// exchanged: its left column is the bottom strip's last, and its right column the first, where the
// next period begins. It needs both strips finished. Where the copied lines cross, both hold the
// same corner pixel of the source.
matrix cornerBlock(const matrix& bottom, const matrix& right) {
    matrix block(bottom.rows, right.cols);
    bottom.columnView(0).copyTo(block.columnView(block.cols - 1));
    bottom.columnView(bottom.cols - 1).copyTo(block.columnView(0));
    right.rowView(0).copyTo(block.rowView(block.rows - 1));
    right.rowView(right.rows - 1).copyTo(block.rowView(0));
    fillHarmonic(block, block);
    return block;
}

// One minus the normalised autocorrelation of a kernel's projection, circular with the period imageLength - 1, as a
// row of `length` values.
matrix taperProfile(const float* projection, int projectionLength, int imageLength, int length) {
    const int period = imageLength - 1;
    const int used = std::min(projectionLength, period);
    matrix profile(1, length, 0);
    for (int i = 0; i < used; ++i) {
        for (int j = 0; j < used; ++j) {
            // Adding the period keeps the index from going negative: with period 6, a lag of -1
            // lands at 5. The projection {0.25, 0.5, 0.25} gives 0.375, 0.25 and 0.0625 for lags 0
            // to 2, hence a profile of 0, 1/3, 5/6 and then 1.
            profile(0, (i - j + period) % period) += projection[i] * projection[j];
        }
    }
    // An all-zero kernel would divide by 0; with a peak of 1 its profile is 1 throughout, so
    // nothing is tapered.
    const float peak = profile(0, 0) == 0 ? 1 : profile(0, 0);
    const auto complement = [peak](float value) { return 1 - value / peak; };
    mapPixels(profile, complement, profile);
    // The image's last line is one period after its first and takes the same value, as does the
    // padding beyond it.
    profile.subView(0, period, 1, length - period).fill(profile(0, 0));
    return profile;
}

}  // namespace

void padForFft(const matrix& source, const matrix& destination) {
    const int addedRows = destination.rows - source.rows;
    const int addedCols = destination.cols - source.cols;
    const matrix bottom = bottomStrip(source, addedRows);
    const matrix right = rightStrip(source, addedCols);
    const matrix corner = cornerBlock(bottom, right);
    source.copyTo(destination);
    // Index 1 skips the strip's copy of the source's last column, and the width leaves out its
    // copy of the first.
    right.subView(0, 1, source.rows, addedCols).copyTo(destination.subView(0, source.cols, source.rows, addedCols));
    bottom.subView(1, 0, addedRows, source.cols).copyTo(destination.subView(source.rows, 0, addedRows, source.cols));
    corner.subView(1, 1, addedRows, addedCols)
        .copyTo(destination.subView(source.rows, source.cols, addedRows, addedCols));
}

void taperWeights(const matrix& weights, const matrix& kernel, pixelSize imageSize) {
    if (imageSize.width == 0) {
        imageSize = weights.size();
    }
    const matrix columnSums(1, kernel.cols);
    const matrix rowSums(kernel.rows, 1);
    sumColumns(kernel, columnSums);
    sumRows(kernel, rowSums);
    const matrix horizontal = taperProfile(columnSums.data, kernel.cols, imageSize.width, weights.cols);
    const matrix vertical = taperProfile(rowSums.data, kernel.rows, imageSize.height, weights.rows);
    // The weight is the product of the two profiles, so a border in either direction is enough to
    // make it 0. Both profiles are stored as rows, the vertical one too.
    forEachRow(weights.size(), [&](int r) {
        const auto scale = [factor = vertical(0, r)](float value) { return factor * value; };
        mapRow(weights.cols, weights.row(r), scale, horizontal.data);
    });
}

void edgeTaper(const matrix& source, const matrix& destination, pixelSize kernelSize, float sigma) {
    const matrix extended(destination.size());
    padForFft(source, extended);

    const matrix kernel(kernelSize);
    gaussianKernel(kernel, sigma == 0 ? sigmaForSide(kernelSize.width) : sigma);
    // The extended image already joins up periodically, so the convolution may wrap round without
    // margins.
    convolveFft(extended, destination, kernel, padMode::kWrap);

    const matrix weights(destination.size());
    // The source's size, not the destination's, puts the zeros at the source's own borders; the
    // padding then consists of the blurred copy.
    taperWeights(weights, kernel, source.size());
    mixMatrices(extended, destination, weights, destination);
}

}  // namespace ZanthDeblur

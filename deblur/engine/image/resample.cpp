/*
 * Changes image sizes in separate passes over columns and rows, and builds margins and windows
 * with repeated edges. resizeMatrix first shrinks where the destination is smaller, then hands
 * what still has to grow to enlargeBilinear. Both kinds of pass compute a table of indices and
 * weights per line once and apply it to the whole image. The shrinking passes clear their
 * destination before they add to it, so it must not share the source's pixels.
 */
#include "deblur/engine/image/resample.h"

#include <cmath>
#include <vector>

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {
namespace {

// How one source line divides between the one or two reduced lines that it overlaps.
struct areaShare {
    int low;
    int high;
    float lowWeight;
    float highWeight;
};

std::vector<areaShare> areaShares(int sourceLength, int reducedLength) {
    const float step = ratio(reducedLength, sourceLength);
    const int last = reducedLength - 1;
    // The last source line keeps this preset, since its end falls on reducedLength, one past the
    // last index.
    std::vector<areaShare> shares(sourceLength, {last, last, step, 0});
    for (int i = 0; i + 1 < sourceLength; ++i) {
        const float start = static_cast<float>(i) * step;
        // Rounding in float may carry a product up to reducedLength; the limit keeps the index
        // inside.
        const int low = std::min(static_cast<int>(start), last);
        const int high = std::min(static_cast<int>(static_cast<float>(i + 1) * step), last);
        const float lowWeight = low == high ? step : static_cast<float>(high) - start;
        shares[i] = {low, high, lowWeight, step - lowWeight};
    }
    return shares;
}

// The two source lines between which an enlarged line lies.
struct linearTap {
    int first;
    int second;
    float fraction;
};

std::vector<linearTap> linearTaps(int sourceLength, int enlargedLength) {
    const double step = ratio(sourceLength, enlargedLength);
    std::vector<linearTap> taps(enlargedLength);
    for (int i = 0; i < enlargedLength; ++i) {
        const float position = std::max(0.0f, static_cast<float>((i + 0.5) * step - 0.5));
        const int first = std::min(static_cast<int>(position), sourceLength - 1);
        const float fraction = position - static_cast<float>(first);
        // Without a following line, or with nothing to blend, both indices are the same, so no
        // read goes past the last line.
        const bool between = fraction > 0 && first < sourceLength - 1;
        taps[i] = {first, between ? first + 1 : first, between ? fraction : 0};
    }
    return taps;
}

float interpolate(float first, float second, float fraction) {
    return first + (second - first) * fraction;
}

void addScaledRow(const float* source, float weight, float* destination, int count) {
    const auto accumulate = [weight](float sum, float value) { return sum + weight * value; };
    mapRow(count, destination, accumulate, destination, source);
}

}  // namespace

// Shrinking comes first, columns before rows, so that the later passes handle fewer pixels. An
// image that shrinks in one direction and grows in the other goes through a temporary of the
// intermediate size.
void resizeMatrix(const matrix& source, const matrix& destination) {
    if (destination.empty()) {
        return;
    }
    // A step that reaches the wanted size writes straight into the destination.
    const auto targetOfSize = [&](pixelSize size) { return size == destination.size() ? destination : matrix(size); };
    matrix current = source;
    if (destination.cols < current.cols) {
        const matrix narrower = targetOfSize({destination.cols, current.rows});
        shrinkColumns(current, narrower);
        current = narrower;
    }
    if (destination.rows < current.rows) {
        const matrix lower = targetOfSize({current.cols, destination.rows});
        shrinkRows(current, lower);
        current = lower;
    }
    if (current.size() != destination.size()) {
        enlargeBilinear(current, destination);
    } else if (current.data != destination.data) {
        current.copyTo(destination);
    }
}

matrix resized(const matrix& source, pixelSize size) {
    matrix result(size);
    resizeMatrix(source, result);
    return result;
}

matrix resizedKernel(const matrix& kernel, pixelSize size) {
    matrix result = resized(kernel, size);
    // Resampling keeps the mean rather than the sum: halving both sides leaves about a quarter of
    // the sum, so the kernel is scaled again.
    normalizeKernel(result, result);
    return result;
}

void shrinkColumns(const matrix& source, const matrix& destination) {
    const std::vector<areaShare> shares = areaShares(source.cols, destination.cols);
    forEachRow(source.size(), [&](int r) {
        const float* from = source.row(r);
        float* to = destination.row(r);
        std::fill_n(to, destination.cols, 0.0f);
        for (const areaShare& share : shares) {
            to[share.low] += share.lowWeight * *from;
            if (share.high != share.low) {
                to[share.high] += share.highWeight * *from;
            }
            ++from;
        }
    });
}

void shrinkRows(const matrix& source, const matrix& destination) {
    const std::vector<areaShare> shares = areaShares(source.rows, destination.rows);
    destination.fillZero();
    // Serial, because neighbouring source rows may add to the same reduced row, which parallel
    // iterations would update at once.
    for (int r = 0; r < source.rows; ++r) {
        const areaShare& share = shares[r];
        addScaledRow(source.row(r), share.lowWeight, destination.row(share.low), source.cols);
        if (share.high != share.low) {
            addScaledRow(source.row(r), share.highWeight, destination.row(share.high), source.cols);
        }
    }
}

// Widens the source rows into a temporary, then blends pairs of those rows. A direction that
// already has its final size gets fractions of 0 and passes through unchanged.
void enlargeBilinear(const matrix& source, const matrix& destination) {
    const std::vector<linearTap> columnTaps = linearTaps(source.cols, destination.cols);
    const matrix widened(source.rows, destination.cols);
    forEachRow(widened.size(), [&](int r) {
        const auto sample = [from = source.row(r)](const linearTap& tap) {
            return interpolate(from[tap.first], from[tap.second], tap.fraction);
        };
        mapRow(widened.cols, widened.row(r), sample, columnTaps.data());
    });

    const std::vector<linearTap> rowTaps = linearTaps(source.rows, destination.rows);
    forEachRow(destination.size(), [&](int r) {
        const linearTap tap = rowTaps[r];
        const auto sample = [tap](float first, float second) { return interpolate(first, second, tap.fraction); };
        mapRow(destination.cols, destination.row(r), sample, widened.row(tap.first), widened.row(tap.second));
    });
}

matrix padMatrix(const matrix& source, const margins& added, padMode mode, float value) {
    matrix padded(source.rows + added.top + added.bottom, source.cols + added.left + added.right, value);
    // The whole image was filled with the value first; replication then overwrites the margins
    // from the copied source.
    source.copyTo(padded.subView(added.top, added.left, source.rows, source.cols));
    if (mode == padMode::kReplicate) {
        replicateBorders(padded, {0, 0, padded.cols, padded.rows}, {added.left, added.top, source.cols, source.rows});
    }
    return padded;
}

// The inner rectangle must have at least one row and one column, as its edge pixels are what is
// copied.
void replicateBorders(const matrix& image, const pixelRect& outer, const pixelRect& inner) {
    const int innerRight = inner.x + inner.width;
    for (int r = outer.y; r < outer.y + outer.height; ++r) {
        float* row = image.row(r);
        const int nearest = std::clamp(r, inner.y, inner.y + inner.height - 1);
        if (nearest != r) {
            // The inner span is filled before the sides, so the side fills below also give the
            // corners their nearest corner pixel.
            std::copy_n(image.row(nearest) + inner.x, inner.width, row + inner.x);
        }
        std::fill(row + outer.x, row + inner.x, row[inner.x]);
        std::fill(row + innerRight, row + outer.x + outer.width, row[innerRight - 1]);
    }
}

// The samples are one pixel apart, so one pair of fractions serves the whole window. For 5 columns
// around x = 10.25 the left edge is 8.25: the corner is 8 and fx is 0.25.
void extractWindowBilinear(const matrix& source, const matrix& destination, float x, float y) {
    const float left = x - ratio(destination.cols - 1, 2);
    const float top = y - ratio(destination.rows - 1, 2);
    // Rounding down rather than towards 0 keeps the fractions in [0, 1) left of the image too:
    // -0.25 gives corner -1 and fraction 0.75.
    const pixelPoint corner{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top))};
    const float fx = left - std::floor(left);
    const float fy = top - std::floor(top);
    const auto at = [&](int r, int c) {
        return source(std::clamp(corner.y + r, 0, source.rows - 1), std::clamp(corner.x + c, 0, source.cols - 1));
    };
    for (int r = 0; r < destination.rows; ++r) {
        for (int c = 0; c < destination.cols; ++c) {
            destination(r, c) = (1 - fx) * (1 - fy) * at(r, c) + fx * (1 - fy) * at(r, c + 1) +
                                (1 - fx) * fy * at(r + 1, c) + fx * fy * at(r + 1, c + 1);
        }
    }
}

}  // namespace ZanthDeblur

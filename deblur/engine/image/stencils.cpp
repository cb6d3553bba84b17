/*
 * Computes neighbourhood operations row by row, with the border pixels treated apart from the
 * plain inner loops. The forward differences run the circular ones and then clear the line that
 * wrapped round. The differences and the Laplacian read the source while they write, whereas
 * boxSum first gathers running sums of its own and can therefore overwrite its source.
 */
#include "deblur/engine/image/stencils.h"

#include <functional>
#include <numeric>
#include <vector>

#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {

void circularDifferenceX(const matrix& source, const matrix& destination) {
    const int last = source.cols - 1;
    forEachRow(source.size(), [&](int r) {
        mapRow(last, destination.row(r), std::minus(), source.row(r) + 1, source.row(r));
        destination(r, last) = source(r, 0) - source(r, last);
    });
}

void circularDifferenceY(const matrix& source, const matrix& destination) {
    forEachRow(source.size(), [&](int r) {
        // The remainder makes row 0 follow the last row.
        mapRow(source.cols, destination.row(r), std::minus(), source.row((r + 1) % source.rows), source.row(r));
    });
}

void forwardDifferenceX(const matrix& source, const matrix& destination) {
    circularDifferenceX(source, destination);
    destination.columnView(source.cols - 1).fillZero();
}

void forwardDifferenceY(const matrix& source, const matrix& destination) {
    circularDifferenceY(source, destination);
    destination.rowView(source.rows - 1).fillZero();
}

void applyLaplacian(const matrix& source, const matrix& destination, laplacianBorder border) {
    // A sum of differences, so that a flat neighbourhood gives exactly 0.
    const auto stencil = [](float centre, float above, float below, float left, float right) {
        return ((centre - above) + (centre - below)) + ((centre - left) + (centre - right));
    };
    const bool reflect = border == laplacianBorder::kReflect;
    const std::vector<float> zeros(source.cols);
    const int last = source.cols - 1;
    forEachRow(source.size(), [&](int r) {
        const float* row = source.row(r);
        // Stands in for a missing neighbour on any side. With the row itself the difference to it
        // is 0; with zeros it is the centre. A constant 5 gives 0 in a corner when reflecting, and
        // 10 with zeros.
        const float* outside = reflect ? row : zeros.data();
        const float* above = r > 0 ? source.row(r - 1) : outside;
        const float* below = r + 1 < source.rows ? source.row(r + 1) : outside;
        float* out = destination.row(r);
        out[0] = stencil(row[0], above[0], below[0], outside[0], row[1]);
        // The inner columns 1 to last - 1; the two ends are computed apart because one of their
        // neighbours lies outside.
        mapRow(last - 1, out + 1, stencil, row + 1, above + 1, below + 1, row, row + 2);
        out[last] = stencil(row[last], above[last], below[last], row[last - 1], outside[last]);
    });
}

void boxSum(const matrix& source, const matrix& destination, int radiusRows, int radiusCols) {
    if (radiusCols == kSameRadius) {
        radiusCols = radiusRows;
    }
    // Row r holds the sum of the source rows before r.
    const matrix above(source.rows + 1, source.cols);
    above.rowView(0).fillZero();
    for (int r = 0; r < source.rows; ++r) {
        mapRow(source.cols, above.row(r + 1), std::plus(), source.row(r), above.row(r));
    }
    std::vector<float> before(source.cols + 1);
    for (int r = 0; r < source.rows; ++r) {
        float* out = destination.row(r);
        // Limiting both row numbers clips the window: with radius 1, row 0 takes above[2] -
        // above[0], the sum of rows 0 and 1.
        mapRow(source.cols, out, std::minus(), above.row(std::min(r + radiusRows + 1, source.rows)),
               above.row(std::max(r - radiusRows, 0)));
        // The vertical sums are accumulated into `before`, whose first entry stays 0, before the
        // loop below overwrites them. With radius 1 and 5 columns, column 4 becomes before[5] -
        // before[3].
        std::partial_sum(out, out + source.cols, before.begin() + 1);
        for (int c = 0; c < source.cols; ++c) {
            out[c] = before[std::min(c + radiusCols + 1, source.cols)] - before[std::max(c - radiusCols, 0)];
        }
    }
}

}  // namespace ZanthDeblur

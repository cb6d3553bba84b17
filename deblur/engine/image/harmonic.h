// The discrete Laplace equation on a rectangle, and the sine transforms that solve it.
#pragma once

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// Type-I sine transforms, X(k) = sum of x(j) sin(pi j k / (n + 1)) for j, k = 1..n, and their inverses.
// The destination may be the source.
void dstRows(const matrix& source, const matrix& destination);
void idstRows(const matrix& source, const matrix& destination);
void dstColumns(const matrix& source, const matrix& destination);
void idstColumns(const matrix& source, const matrix& destination);

// Copies the outer ring of `boundary` (at least 3 x 3) and fills the inside so that every pixel there is the mean of
// its four neighbours. The two records may be the same.
void fillHarmonic(const matrix& boundary, const matrix& output);

}  // namespace ZanthDeblur

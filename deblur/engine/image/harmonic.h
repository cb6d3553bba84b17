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
// its four neighbours. The output is at least as large and may be the same record. For n x m inner pixels and f
// the sum of each one's neighbours on the ring, the inside is the solution by sine transforms in both directions,
//
//   u = idstRows(idstColumns(F / (4 - 2 cos a_i - 2 cos b_j))),  F = dstRows(dstColumns(f)),
//
// with a_i = pi (i + 1) / (n + 1) and b_j = pi (j + 1) / (m + 1). The same u comes from transforming only the
// shorter direction and solving, for each of its modes, the tridiagonal system (4 - 2 cos a) u(r) - u(r - 1) -
// u(r + 1) = f(r) along the other.
void fillHarmonic(const matrix& boundary, const matrix& output);

}  // namespace ZanthDeblur

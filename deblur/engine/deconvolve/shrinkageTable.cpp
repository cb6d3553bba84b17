#include "deblur/engine/deconvolve/shrinkageTable.h"

#include <cmath>
#include <complex>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {
namespace {

using complexSingle = std::complex<float>;
using complexDouble = std::complex<double>;

constexpr double kRealRootTolerance = 1e-6;
constexpr int kNewtonSteps = 4;

// An entry is this many times the work of a pixel in a simple pass.
constexpr int kEntryCost = 64;

template <typename Shrink>
void tabulate(shrinkageValues& table, const Shrink& shrink) {
    constexpr int kMiddle = kShrinkageEntries / 2;
    parallelFor(kShrinkageEntries, kEntryCost, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            table[i] = static_cast<float>(shrink(ratio(i - kMiddle, kMiddle) * -kShrinkageStart));
        }
    });
}

template <typename Real>
Real signOrPlus(Real value) {
    return value >= 0 ? 1 : -1;
}

template <typename Real>
std::complex<Real> principalCubeRoot(std::complex<Real> z) {
    if (z.imag() == 0 && z.real() >= 0) {
        return std::cbrt(z.real());
    }
    return std::exp(std::log(z) / Real{3});
}

// The real root farthest from 0 between lowestShare x v and v, or 0. At that share a stationary point costs as much
// as w = 0, so the window stands in for comparing the costs.
template <typename Real>
Real selectRoot(std::initializer_list<std::complex<Real>> roots, Real v, Real lowestShare) {
    const Real sign = signOrPlus(v);
    Real best = 0;
    for (const std::complex<Real>& root : roots) {
        const Real magnitude = sign * root.real();
        if (std::abs(root.imag()) < static_cast<Real>(kRealRootTolerance) && magnitude > lowestShare * sign * v &&
            magnitude < sign * v) {
            best = std::max(best, magnitude);
        }
    }
    return sign * best;
}

// w^3 - 2 v w^2 + v^2 w + m = 0, in double precision: in single, rounding leaves real roots of Cardano's formula an
// imaginary part above the tolerance when |v| is large. At beta 8, 1380 entries with |v| between 6 and 10 would lose
// their root and become 0.
double cubicShrinkage(double v, double beta) {
    constexpr double kCubeRootOf2 = 1.2599210498948732;
    constexpr complexDouble kTurn(-0.5, std::numbers::sqrt3 / 2);  // A third of a full turn.
    const double m = -signOrPlus(v) / (4 * beta * beta);
    const double v3 = v * v * v;
    const complexDouble radical = 3 * std::numbers::sqrt3 * std::sqrt(complexDouble(4 * m * v3 + 27 * m * m));
    const complexDouble t = principalCubeRoot(-27 * m - 2 * v3 + radical);
    const complexDouble p = kCubeRootOf2 / 3 * v * v / t;
    const complexDouble q = t / (3 * kCubeRootOf2);
    const double centre = 2 * v / 3;
    return selectRoot(
        {centre + p + q, centre + std::conj(kTurn) * p + kTurn * q, centre + kTurn * p + std::conj(kTurn) * q}, v,
        2.0 / 3);
}

// w (v - w)^3 = m, by Ferrari's method in single precision. For the betas below 256 that the deconvolver steps
// through, that leaves the same entries 0 as double precision and moves the others by at most 2e-6; the cancellation
// grows with beta, to 1.3e-3 at beta 256.
float quarticShrinkage(float v, float beta) {
    const float m = 8 / (27 * beta * beta * beta);
    const float a = -1.125f * v * v;
    const float b = 0.25f * v * v * v;
    const float halfQ = -0.0625f * m * v * v;
    const complexSingle u = principalCubeRoot(-halfQ + std::sqrt(complexSingle(halfQ * halfQ - m * m * m / 27)));
    const complexSingle y = 2.0f * (-5.0f / 18 * a + u + m / (3.0f * u));
    const complexSingle w = std::sqrt(a / 3 + y);
    const complexSingle p = std::sqrt(-(a + y + b / w));
    const complexSingle q = std::sqrt(-(a + y - b / w));
    const float centre = 0.75f * v;
    return selectRoot(
        {centre + 0.5f * (w + p), centre + 0.5f * (w - p), centre + 0.5f * (q - w), centre - 0.5f * (w + q)}, v, 0.5f);
}

float newtonShrinkage(float v, float beta, float alpha) {
    float x = v;
    for (int step = 0; step < kNewtonSteps; ++step) {
        const float slope = alpha * signOrPlus(x) * std::pow(std::abs(x), alpha - 1) + beta * (x - v);
        const float curvature = alpha * (alpha - 1) * std::pow(std::abs(x), alpha - 2) + beta;
        x -= slope / curvature;
    }
    // False for the NaN that a step from 0 leaves.
    const bool beatsZero = beta / 2 * v * v > std::pow(std::abs(x), alpha) + beta / 2 * (x - v) * (x - v);
    return beatsZero ? x : 0;
}

bool isExponent(float alpha, float exponent) {
    return std::abs(alpha - exponent) < std::numeric_limits<float>::epsilon();
}

}  // namespace

void solveShrinkageCubic(shrinkageValues& table, float beta) {
    tabulate(table, [beta](float v) { return cubicShrinkage(v, beta); });
}

void solveShrinkageQuartic(shrinkageValues& table, float beta) {
    tabulate(table, [beta](float v) { return quarticShrinkage(v, beta); });
}

shrinkageTable computeTable(float beta, float alpha) {
    auto table = std::make_shared<shrinkageValues>();
    if (isExponent(alpha, 1)) {
        tabulate(*table, [beta](float v) { return std::max(std::abs(v) - 1 / beta, 0.0f) * signOrPlus(v); });
    } else if (isExponent(alpha, 2.0f / 3)) {
        solveShrinkageQuartic(*table, beta);
    } else if (isExponent(alpha, 0.5f)) {
        solveShrinkageCubic(*table, beta);
    } else {
        tabulate(*table, [beta, alpha](float v) { return newtonShrinkage(v, beta, alpha); });
    }
    return table;
}

void applyShrinkageTable(const matrix& source, const shrinkageTable& table, float start, float step,
                         const matrix& destination) {
    if (!(step > 0)) {
        destination.fill(table->front());
        return;
    }
    const auto lookUp = [entries = table->data(), start, density = 1 / step](float value) {
        constexpr float kLastInterval = kShrinkageEntries - 2;
        const float position = (value - start) * density;
        // Clamped as a float, NaN to 0: converting those or huge values is undefined.
        const int i = static_cast<int>(std::min(std::max(0.0f, position), kLastInterval));
        return entries[i] + (entries[i + 1] - entries[i]) * (position - static_cast<float>(i));
    };
    mapPixels(destination, lookUp, source);
}

}  // namespace ZanthDeblur

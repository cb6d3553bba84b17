#include "deblur/engine/deconvolve/shrinkageTable.h"

#include <cmath>
#include <complex>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {
namespace {

// The closed forms need double precision: in single, rounding alone makes real roots look complex.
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

complexDouble principalCubeRoot(complexDouble z) {
    if (z.imag() == 0 && z.real() >= 0) {
        return std::cbrt(z.real());
    }
    return std::exp(std::log(z) / 3.0);
}

// The real root farthest from 0 between lowestShare x v and v, or 0. At that share a stationary point costs as much
// as w = 0, so the window stands in for comparing the costs.
double selectRoot(std::initializer_list<complexDouble> roots, double v, double lowestShare) {
    const double sign = signOrPlus(v);
    double best = 0;
    for (const complexDouble& root : roots) {
        const double magnitude = sign * root.real();
        if (std::abs(root.imag()) < kRealRootTolerance && magnitude > lowestShare * sign * v && magnitude < sign * v) {
            best = std::max(best, magnitude);
        }
    }
    return sign * best;
}

// w^3 - 2 v w^2 + v^2 w + m = 0.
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

// w (v - w)^3 = m.
double quarticShrinkage(double v, double beta) {
    const double m = 8 / (27 * beta * beta * beta);
    const double a = -1.125 * v * v;
    const double b = 0.25 * v * v * v;
    const double halfQ = -0.0625 * m * v * v;
    const complexDouble u = principalCubeRoot(-halfQ + std::sqrt(complexDouble(halfQ * halfQ - m * m * m / 27)));
    const complexDouble y = 2.0 * (-5.0 / 18 * a + u + m / (3.0 * u));
    const complexDouble w = std::sqrt(a / 3 + y);
    const complexDouble p = std::sqrt(-(a + y + b / w));
    const complexDouble q = std::sqrt(-(a + y - b / w));
    const double centre = 0.75 * v;
    return selectRoot({centre + 0.5 * (w + p), centre + 0.5 * (w - p), centre + 0.5 * (q - w), centre - 0.5 * (w + q)},
                      v, 0.5);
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

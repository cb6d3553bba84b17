// The complex numbers of spectra. The products of std::complex call a library routine and do not vectorise.
#pragma once

namespace ZanthDeblur {

// Trivial, so that a new spectrum is not cleared; `complexFloat{}` is zero.
struct complexFloat {
    float re;
    float im;

    bool operator==(const complexFloat&) const = default;
};

constexpr complexFloat operator+(complexFloat a, complexFloat b) {
    return {a.re + b.re, a.im + b.im};
}

constexpr complexFloat operator-(complexFloat a, complexFloat b) {
    return {a.re - b.re, a.im - b.im};
}

constexpr complexFloat operator*(complexFloat a, complexFloat b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

constexpr complexFloat operator*(complexFloat a, float factor) {
    return {a.re * factor, a.im * factor};
}

constexpr complexFloat operator/(complexFloat a, float divisor) {
    return {a.re / divisor, a.im / divisor};
}

constexpr complexFloat conjugate(complexFloat a) {
    return {a.re, -a.im};
}

// The squared magnitude.
constexpr float power(complexFloat a) {
    return a.re * a.re + a.im * a.im;
}

}  // namespace ZanthDeblur

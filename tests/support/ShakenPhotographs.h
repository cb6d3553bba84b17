// Real photographs blurred by known camera shakes, and the measure of how much of one a deblur has won back.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "deblur/engine/image/matrix.h"

namespace Testing {

// One plane (grey) or three (RGB), on the scale 0 to 1.
using Picture = std::vector<ZanthDeblur::matrix>;

// The path x = a t + 3 sin(b t), y = c t^2 + 2 cos(b t) for t from 0 to 1.
struct Shake {
    double a;
    double b;
    double c;
};

inline constexpr std::array<std::string_view, 3> kPhotographs{"camera", "astronaut", "coffee"};
inline constexpr std::array<Shake, 3> kShakes{{{14, 5, 8}, {8, 8, -12}, {-16, 4, 10}}};
inline constexpr int kShakeSide = 31;

struct ShakenPhotograph {
    std::string name;
    Picture sharp;
    ZanthDeblur::matrix kernel;
    Picture blurred;
};

// Both at 8 bits, without alpha. They throw std::runtime_error.
Picture ReadPicture(const std::filesystem::path& png);
void WritePicture(const Picture& picture, const std::filesystem::path& png);

// The path, centred on its mean and drawn bilinearly into kShakeSide squared pixels that sum to 1.
ZanthDeblur::matrix ShakeKernel(const Shake& shake);

// Convolved pixel by pixel with replicated borders, with 0.5 % of Gaussian noise (the same at every call), rounded to
// 8 bits.
Picture Blurred(const Picture& sharp, const ZanthDeblur::matrix& kernel);

ShakenPhotograph ShakePhotograph(std::string_view name, const Shake& shake);

// Every photograph with every shake.
std::vector<ShakenPhotograph> AllShakenPhotographs();

ZanthDeblur::matrix Luminance(const Picture& picture);

// By 180 degrees.
ZanthDeblur::matrix TurnedRound(const ZanthDeblur::matrix& kernel);

// In dB: the luminance PSNR of `restored` over that of the blurred picture, each at its best whole-pixel shift
// against the sharp one and without a border of 24 pixels.
double Gain(const ShakenPhotograph& photograph, const Picture& restored);

// The largest normalised cross-correlation over all shifts: 1 for the same shape.
double KernelSimilarity(const ZanthDeblur::matrix& a, const ZanthDeblur::matrix& b);

}  // namespace Testing

// The choices that steer a blind estimation. The enumerators' numbers are those of stored settings.
#pragma once

#include <array>

#include "deblur/engine/image/sourceNoise.h"

namespace ZanthDeblur {

enum class pyramidSmoothing { kNone = 0, kGaussian = 1, kBilateral = 2 };
enum class denoiseKind { kBilateral = 0, kGuided = 1 };

// Which derivatives the solvers' data terms compare.
enum class derivativeOrder { kFirst = 0, kSecond = 1 };

struct estimationOptions {
    // These three are carried for the caller; no step of the estimation depends on them.
    pyramidSmoothing pyramidSmooth = pyramidSmoothing::kGaussian;
    denoiseKind predictorDenoise = denoiseKind::kBilateral;
    std::array<int, 2> smoothParameters{5, 15};

    // How many of the finest pyramid steps are left out; the coarsest level always runs.
    int pyramidLevel = 0;

    // Anything but kLow also lets the last three levels suppress small values and stop when the kernel worsens.
    sourceNoise noiseKind = sourceNoise::kMedium;
    float measuredNoise = kLowNoise;  // For kAuto, which clamps it between the low and the high level.

    derivativeOrder derivativesType = derivativeOrder::kFirst;
    int minPatchRatio = 1;      // The patch must measure this many kernels in each direction.
    int randomKernelLevel = 0;  // How many coarse levels run once per start kernel.
    int iterationsPerLevel = 7;
};

}  // namespace ZanthDeblur

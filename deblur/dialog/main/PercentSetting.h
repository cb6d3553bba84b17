// The two settings of a kernel that run from 0 to 1, and that the dialog and the 2-up view show on sliders in percent.
#pragma once

#include "deblur/filter/model/KernelSettings.h"
#include "welkin/runtime/base/CObjID.h"

namespace Project {

class PKernel;

struct PercentSetting {
    [[nodiscard]] float GetPercent(const KernelSettings& settings) const { return settings.*field * 100; }
    // Recomputes what depends on it, and makes an undo step that leads back to `slider`. A difference that is only the
    // slider's rounding changes nothing.
    void SetPercent(PKernel& kernel, double percent, CObjID slider) const;

    float KernelSettings::*field;
    ChangeMask mask;
};

inline constexpr PercentSetting kSmoothingSetting{&KernelSettings::smoothing, kChangeSmoothing};
inline constexpr PercentSetting kSuppressionSetting{&KernelSettings::artifactSuppression, kChangeArtifactSuppression};

}  // namespace Project

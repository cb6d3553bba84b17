#include "deblur/dialog/main/PercentSetting.h"

#include <cmath>

#include "deblur/dialog/main/ModelAccess.h"
#include "deblur/filter/model/PKernel.h"

namespace Project {

void PercentSetting::SetPercent(PKernel& kernel, double percent, CObjID slider) const {
    constexpr float kRounding = 0.1f;
    const auto wanted = static_cast<float>(percent);
    if (std::abs(wanted - GetPercent(kernel.GetSettings())) <= kRounding) {
        return;
    }
    kernel.GetSettings().*field = wanted / 100;
    if (Collection().IsActive(&kernel)) {
        // The rough result comes from the Wiener estimator, and is kept unless that is the one being tuned.
        const bool tunesRough = mask == kChangeSmoothing && !Parameters().artifactSuppression;
        Collection().InvalidateResults(tunesRough ? RoughResult::kInvalidate : RoughResult::kKeep);
    }
    kernel.ChangeSettings(mask, slider);
}

}  // namespace Project

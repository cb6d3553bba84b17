// How a failed call to one of the host's suites ends the work at hand.
#pragma once

#include <utility>

#include "welkin/host/KolvariumInterface.h"
#include "welkin/runtime/base/CException.h"

namespace Project {

// The host gets its own code back, and tells the user. A code too wide for that is reported as a bad parameter.
inline void ThrowIfSuiteFailed(Kolvarium::SuiteResult result) {
    if (result != Kolvarium::kSuccess) {
        const bool fits = std::in_range<Kolvarium::Result>(result);
        throw Welkin::CKolvariumError(fits ? static_cast<Kolvarium::Result>(result) : Kolvarium::kBadParameter);
    }
}

}  // namespace Project

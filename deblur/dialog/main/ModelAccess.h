// Shorthands for the two parts of the running filter's model that all of the dialog works on.
#pragma once

#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/PFilter.h"

namespace Project {

[[nodiscard]] inline KernelCollection& Collection() {
    return *GetFilter()->GetKernelCollection();
}
[[nodiscard]] inline ParameterSet& Parameters() {
    return *GetFilter()->GetParameterSet();
}

}  // namespace Project

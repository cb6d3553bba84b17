// What the filter object is given of this layer.
#pragma once

#include "deblur/filter/run/PFilter.h"

namespace Project {

// Opens the plug-in's view classes to layout texts. Only the first call does anything.
void RegisterDialogBuilders();

[[nodiscard]] FilterUserInterface GetUserInterface();

}  // namespace Project

// The plug-in's plain message alerts.
#pragma once

#include "deblur/filter/run/FilterAlert.h"

namespace Project {

// One OK button, modal. The texts may be "$$$/" texts; an empty title stands for the process name.
void ShowMessage(CExecutable& owner, const CUtf8String& message, const CUtf8String& explanation = {},
                 const CUtf8String& title = {});

}  // namespace Project

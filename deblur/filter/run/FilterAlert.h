// The alerts with which a run speaks to the user outside its dialog.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CUtf8String.h"

namespace Project {

// The messages may be "$$$/" texts.
void TellUser(const CUtf8String& message);
// Answers true for Yes.
[[nodiscard]] bool AskUser(const CUtf8String& question);

}  // namespace Project

// The plug-in's message alerts, in its dialog or outside it.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CObjID.h"
#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {
class CExecutable;
struct MessageAlertSetup;
}  // namespace Welkin

namespace Project {

// Modal, and titled with the process name unless the setup has a title. Answers the button that was pressed; no ID when
// the alert was closed without one.
CObjID RunAlert(CExecutable& owner, MessageAlertSetup setup);

// Owned by the filter. The messages may be "$$$/" texts.
void TellUser(const CUtf8String& message);
// Answers true for Yes.
[[nodiscard]] bool AskUser(const CUtf8String& question);

}  // namespace Project

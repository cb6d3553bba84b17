// The plug-in's plain message alerts.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CObjID.h"
#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {
class CExecutable;
struct MessageAlertSetup;
}  // namespace Welkin

namespace Project {

// One OK button, modal. The texts may be "$$$/" texts; an empty title stands for the process name.
void ShowMessage(CExecutable& owner, const CUtf8String& message, const CUtf8String& explanation = {},
                 const CUtf8String& title = {});

// Modal, and titled with the process name unless the setup has a title. Answers the button that was pressed; no ID when
// the alert was closed without one.
CObjID RunAlert(CExecutable& owner, MessageAlertSetup setup);

}  // namespace Project

/*
 * Passes the texts to RunAlert by field name; fields not named here keep their defaults.
 */
#include "deblur/dialog/main/Alerts.h"

#include "welkin/assembled/CMessageAlert.h"

namespace Project {

void ShowMessage(CExecutable& owner, const CUtf8String& message, const CUtf8String& explanation,
                 const CUtf8String& title) {
    RunAlert(owner, {.message = message, .explanation = explanation, .title = title});
}

}  // namespace Project

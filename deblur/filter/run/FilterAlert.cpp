/*
 * Shows the filter's messages and questions, both through RunAlert, which supplies a missing title
 * and returns once the alert has closed.
 */
#include "deblur/filter/run/FilterAlert.h"

#include "deblur/filter/run/PFilter.h"
#include "welkin/assembled/CMessageAlert.h"

namespace Project {

CObjID RunAlert(CExecutable& owner, MessageAlertSetup setup) {
    if (setup.title.IsEmpty()) {
        setup.title = GetProcess()->GetProcessName();
    }
    CMessageAlert alert(&owner, setup);
    CObjID answer;
    alert.Run(answer);
    return answer;
}

void TellUser(const CUtf8String& message) {
    RunAlert(*GetFilter(), {.buttons = EAlertButtons::kOk, .message = message});
}

bool AskUser(const CUtf8String& question) {
    // Closing the alert without a button gives no ID, which counts as No.
    return RunAlert(*GetFilter(), {.buttons = EAlertButtons::kYesNo, .message = question}) == kAlertOk;
}

}  // namespace Project

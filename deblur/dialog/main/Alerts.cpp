#include "deblur/dialog/main/Alerts.h"

#include "welkin/runtime/process/CProcess.h"
#include "welkin/views/assembled/CMessageAlert.h"

namespace Project {

void ShowMessage(CExecutable& owner, const CUtf8String& message, const CUtf8String& explanation,
                 const CUtf8String& title) {
    RunAlert(owner, {.message = message, .explanation = explanation, .title = title});
}

CObjID RunAlert(CExecutable& owner, MessageAlertSetup setup) {
    if (setup.title.IsEmpty()) {
        setup.title = GetProcess()->GetProcessName();
    }
    CMessageAlert alert(&owner, setup);
    CObjID answer;
    alert.Run(answer);
    return answer;
}

}  // namespace Project

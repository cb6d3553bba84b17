#include "deblur/filter/run/FilterAlert.h"

#include "deblur/filter/run/PFilter.h"
#include "welkin/views/assembled/CMessageAlert.h"

namespace Project {
namespace {

CObjID RunAlert(const CUtf8String& message, EAlertButtons buttons) {
    PFilter* filter = GetFilter();
    CMessageAlert alert(filter, {.buttons = buttons, .message = message, .title = filter->GetProcessName()});
    CObjID answer;
    alert.Run(answer);
    return answer;
}

}  // namespace

void TellUser(const CUtf8String& message) {
    RunAlert(message, EAlertButtons::kOk);
}

bool AskUser(const CUtf8String& question) {
    return RunAlert(question, EAlertButtons::kYesNo) == kAlertOk;
}

}  // namespace Project

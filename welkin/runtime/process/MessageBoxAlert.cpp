#include "welkin/runtime/process/MessageBoxAlert.h"

#include <string>
#include <utility>

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/storage/Localization.h"

namespace Welkin {

namespace {

MessageBoxFunction messageBox = &::MessageBoxW;

UINT ButtonStyle(EAlertButtons buttons, CObjID defaultButton) {
    const auto defaultIf = [&](CObjID button, UINT style) { return defaultButton == button ? style : 0; };
    switch (buttons) {
        case EAlertButtons::kOkCancel: return MB_OKCANCEL | defaultIf(kAlertCancel, MB_DEFBUTTON2);
        case EAlertButtons::kYesNo:
        case EAlertButtons::kApplyDontApply: return MB_YESNO | defaultIf(kAlertNo, MB_DEFBUTTON2);
        case EAlertButtons::kYesNoCancel:
        case EAlertButtons::kSaveDontSaveCancel:
        case EAlertButtons::kApplyDontApplyCancel:
            return MB_YESNOCANCEL | defaultIf(kAlertNo, MB_DEFBUTTON2) | defaultIf(kAlertCancel, MB_DEFBUTTON3);
        case EAlertButtons::kRetryCancel: return MB_RETRYCANCEL | defaultIf(kAlertCancel, MB_DEFBUTTON2);
        case EAlertButtons::kAbortRetryIgnore:
            return MB_ABORTRETRYIGNORE | defaultIf(kAlertRetry, MB_DEFBUTTON2) | defaultIf(kAlertIgnore, MB_DEFBUTTON3);
        default: return MB_OK;
    }
}

UINT IconStyle(EAlertIcon icon) {
    constexpr UINT kStyles[] = {0, MB_ICONINFORMATION, MB_ICONQUESTION, MB_ICONWARNING, MB_ICONERROR};
    const auto index = static_cast<size_t>(icon);
    return index < std::size(kStyles) ? kStyles[index] : 0;
}

UINT ModalityStyle(EAlertModality modality) {
    if (modality == EAlertModality::kTask) {
        return MB_TASKMODAL;
    }
    return modality == EAlertModality::kSystem ? MB_SYSTEMMODAL : MB_APPLMODAL;
}

// While another application is in front, the box stands alone, so that it does not pull the host's window forward.
HWND ChooseOwner(HWND given) {
    if (given) {
        return given;
    }
    const CProcess* process = GetProcess();
    return process && ::GetActiveWindow() ? process->GetOwnerWindow() : nullptr;
}

std::wstring ComposeText(const MessageBoxAlert& alert) {
    const CUtf8String message = Localized(alert.message);
    const CUtf8String explanation = Localized(alert.explanation);
    return (explanation.IsEmpty() ? message : message + "\n\n" + explanation).ToWString();
}

int RunMessageBox(const MessageBoxAlert& alert) {
    const std::wstring text = ComposeText(alert);
    const std::wstring title = Localized(alert.title).ToWString();
    const HWND owner = ChooseOwner(alert.owner);
    const UINT style = ButtonStyle(alert.buttons, alert.defaultButton) | IconStyle(alert.icon) |
                       ModalityStyle(alert.modality) | MB_SETFOREGROUND;
    GetWindowSystem().EnterModal();
    const int answer = messageBox(owner, text.c_str(), title.c_str(), style);
    GetWindowSystem().ExitModal();
    ThrowLastErrorIf(answer);
    return answer;
}

CObjID ButtonOfAnswer(int answer) {
    switch (answer) {
        case IDOK:
        case IDYES:
        case IDRETRY: return kAlertOk;
        case IDNO:
        case IDIGNORE: return kAlertOther;
        default: return kAlertCancel;
    }
}

}  // namespace

CObjID ShowMessageBoxAlert(const MessageBoxAlert& alert) noexcept {
    try {
        return ButtonOfAnswer(RunMessageBox(alert));
    } catch (...) {
        PlayAlertBeep();
        return kAlertCancel;
    }
}

void PlayAlertBeep() noexcept {
    ::MessageBeep(MB_ICONEXCLAMATION);
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function) {
    return std::exchange(messageBox, function);
}

}  // namespace Welkin

// The system's message box, for alerts that must work even when the framework's own windows do not.
#pragma once

#include <cstdint>

#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Win32.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {

// A message box has no custom labels, so it shows 6 to 8 as Yes, No (and Cancel), and 9 as a lone OK.
enum class EAlertButtons : uint32_t {
    kOk = 0,
    kOkCancel = 1,
    kYesNo = 2,
    kYesNoCancel = 3,
    kRetryCancel = 4,
    kAbortRetryIgnore = 5,
    kSaveDontSaveCancel = 6,
    kApplyDontApply = 7,
    kApplyDontApplyCancel = 8,
    kYesYesToAllNoCancel = 9,
};

enum class EAlertIcon : uint32_t { kNone = 0, kInformation = 1, kQuestion = 2, kWarning = 3, kError = 4 };
enum class EAlertModality : uint32_t { kApplication = 0, kTask = 1, kSystem = 2 };

// The texts may be "$$$/" texts.
struct MessageBoxAlert {
    EAlertButtons buttons = EAlertButtons::kOk;
    EAlertIcon icon = EAlertIcon::kNone;
    EAlertModality modality = EAlertModality::kApplication;
    CUtf8String message{};
    CUtf8String explanation{};
    CUtf8String title{};
    CObjID defaultButton = kAlertOk;
    HWND owner = nullptr;  // Null: the process's owner window.
};

// Answers kAlertOk, kAlertOther or kAlertCancel. When it cannot be shown it beeps and answers kAlertCancel.
CObjID ShowMessageBoxAlert(const MessageBoxAlert& alert) noexcept;

void PlayAlertBeep() noexcept;

// Replaces ::MessageBoxW, so that tests can read and answer alerts. Answers the function set before.
using MessageBoxFunction = int(WINAPI*)(HWND owner, LPCWSTR text, LPCWSTR title, UINT style);
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function);

}  // namespace Welkin

// What texts and folders need to know of the running process, which is built on top of them.
#pragma once

#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {

class ProcessContext {
public:
    // Offers a whole "$$$/key=default" text to the host. On true, `text` has become the translation.
    virtual bool LookupLocalizedString(CUtf8String& text) = 0;
    // The user-interface language, such as "en_US".
    virtual CUtf8String GetLanguage() = 0;
    // The owner of any dialog that the shell shows while it looks for a folder; may be null.
    virtual HWND GetShellOwnerWindow() = 0;

protected:
    ~ProcessContext() = default;
};

// The process installs itself for as long as it exists; null otherwise. User-interface thread only.
void SetProcessContext(ProcessContext* context);
ProcessContext* GetProcessContext();

}  // namespace Welkin

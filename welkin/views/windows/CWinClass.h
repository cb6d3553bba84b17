// Win32 window classes: a registration that lasts as long as its object, and the framework's own as services.
#pragma once

#include <string>

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

class CUtf8String;

// Its windows have one pointer of extra data.
class CWinClass {
public:
    // Throws CSystemError.
    CWinClass(const CUtf8String& name, UINT style, WNDPROC procedure);
    virtual ~CWinClass();
    CWinClass(const CWinClass&) = delete;
    CWinClass& operator=(const CWinClass&) = delete;

    [[nodiscard]] const wchar_t* GetName() const { return name_.c_str(); }

private:
    std::wstring name_;
    ATOM atom_ = 0;
};

// Each is registered on first request, under the name that the process gives its kind, until the services end.
const CWinClass& GetWindowClass();
const CWinClass& GetChildWindowClass();
const CWinClass& GetLayeredWindowClass();
const CWinClass& GetMDIDocClass();

}  // namespace Welkin

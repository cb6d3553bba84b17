#include "welkin/views/windows/CWinClass.h"

#include "welkin/runtime/base/ActivationContext.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/CService.h"
#include "welkin/runtime/base/Environment.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

namespace {

// No class asks for double clicks: the views count clicks themselves.
constexpr UINT kRedrawOnResize = CS_VREDRAW | CS_HREDRAW;
constexpr UINT kUsualStyle = kRedrawOnResize | CS_OWNDC;

template <EWindowClassKind kKind, UINT kStyle, WNDPROC kProcedure>
struct ProcessWinClass : CWinClass {
    ProcessWinClass() : CWinClass(GetProcess()->GetWindowClassName(kKind), kStyle, kProcedure) {}
};

using CWindowClass = ProcessWinClass<EWindowClassKind::kWindow, kUsualStyle, WelkinWindowProc>;
using CChildWindowClass = ProcessWinClass<EWindowClassKind::kChild, kUsualStyle, WelkinWindowProc>;
using CLayeredWindowClass = ProcessWinClass<EWindowClassKind::kLayered, kRedrawOnResize, WelkinWindowProc>;
using CMDIDocClass = ProcessWinClass<EWindowClassKind::kMDIChild, kUsualStyle, MDIChildWindowProc>;

template <class Class>
const CWinClass& GetClassService() {
    static CServiceT<Class> service;
    return *service.Get(true);
}

}  // namespace

CWinClass::CWinClass(const CUtf8String& name, UINT style, WNDPROC procedure) : name_(name.ToWString()) {
    WNDCLASSW description{};
    description.style = style;
    description.lpfnWndProc = procedure;
    description.cbWndExtra = sizeof(void*);
    description.hInstance = GetApplicationInstance();
    description.lpszClassName = name_.c_str();

    const ScopedActivationContext manifest;
    atom_ = ::RegisterClassW(&description);
    ThrowLastErrorIf(atom_);
}

CWinClass::~CWinClass() {
    if (atom_ != 0) {
        const ScopedActivationContext manifest;
        ::UnregisterClassW(name_.c_str(), GetApplicationInstance());
    }
}

const CWinClass& GetWindowClass() {
    return GetClassService<CWindowClass>();
}

const CWinClass& GetChildWindowClass() {
    return GetClassService<CChildWindowClass>();
}

const CWinClass& GetLayeredWindowClass() {
    return GetClassService<CLayeredWindowClass>();
}

const CWinClass& GetMDIDocClass() {
    return GetClassService<CMDIDocClass>();
}

}  // namespace Welkin

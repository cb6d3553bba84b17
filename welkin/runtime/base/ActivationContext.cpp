#include "welkin/runtime/base/ActivationContext.h"

#include "welkin/runtime/base/Environment.h"
#include "welkin/runtime/base/Handles.h"

namespace Welkin {
namespace {

constexpr int kManifestResourceId = 2;

void ReleaseContext(HANDLE context) {
    ::ReleaseActCtx(context);
}

HANDLE CreateModuleContext() {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.hModule = GetPluginInstance();
    request.lpResourceName = MAKEINTRESOURCEW(kManifestResourceId);
    return NullIfInvalid(::CreateActCtxW(&request));
}

}  // namespace

ScopedActivationContext::ScopedActivationContext() {
    static const HandleOwner<HANDLE, ReleaseContext> context(CreateModuleContext());
    active_ = context && ::ActivateActCtx(context.Get(), &cookie_);
}

ScopedActivationContext::~ScopedActivationContext() {
    if (active_) {
        const DWORD lastError = ::GetLastError();
        ::DeactivateActCtx(0, cookie_);
        ::SetLastError(lastError);
    }
}

}  // namespace Welkin

// The module's own manifest, which decides what version of a library or window class a name stands for.
#pragma once

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

// Within the scope the thread loads libraries, registers classes and creates windows under the module's manifest and
// not the host's. Without a manifest nothing changes. The thread's last error survives the end of the scope.
class ScopedActivationContext {
public:
    ScopedActivationContext();
    ~ScopedActivationContext();
    ScopedActivationContext(const ScopedActivationContext&) = delete;
    ScopedActivationContext& operator=(const ScopedActivationContext&) = delete;

private:
    ULONG_PTR cookie_ = 0;
    bool active_ = false;
};

}  // namespace Welkin

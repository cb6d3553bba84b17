// Makes a module's allocations and file transfers fail, as they do on a machine that is short of memory or of disk.
#pragma once

#include <cstddef>
#include <functional>

#include "welkin/runtime/base/Win32.h"

namespace Testing {

enum class SystemCall { kAllocate, kReadFile, kWriteFile, kSetFileLength };

// One at a time. The module, which may be the test program, must be at rest when it begins and when it ends.
class SystemFaults {
public:
    // Asked before each call, on the caller's thread. It must not allocate.
    using ShouldFail = std::function<bool(SystemCall call, size_t bytes)>;

    SystemFaults(HMODULE module, ShouldFail shouldFail);
    ~SystemFaults();
    SystemFaults(const SystemFaults&) = delete;
    SystemFaults& operator=(const SystemFaults&) = delete;

private:
    const ShouldFail shouldFail_;
};

}  // namespace Testing

// What stands behind a filter module's entry point: the life of the filter object, and of the framework around it.
#pragma once

#include <cstdint>
#include <memory>

namespace Welkin {

class CKolvariumFilter;

// Null is a failure.
using FilterFactory = std::unique_ptr<CKolvariumFilter> (*)();

// Serves one call of the host, under the module's own manifest. The filter object is made by the first Parameters,
// Prepare or Start, and ends with Finish or when one of those three fails. About has an object of its own, so the
// host must not ask for it in the middle of a run.
void FilterEntryDispatch(int16_t selector, void* record, intptr_t* data, int16_t* result,
                         FilterFactory factory) noexcept;

// Before each filter object is made.
void InitFrameworkOnce();
// After each has ended: destroys the services and gives up the host's memory.
void FilterShutdown();

// The thread that ran InitFrameworkOnce last; 0 before that.
[[nodiscard]] uint32_t GetUserInterfaceThreadId();

}  // namespace Welkin

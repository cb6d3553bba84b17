// The module's only export: the entry point through which the host runs the filter.
#include <cstdint>

extern "C" void EntryFI(int16_t /*selector*/, void* /*record*/, intptr_t* /*data*/, int16_t* result) {
    *result = 0;
}

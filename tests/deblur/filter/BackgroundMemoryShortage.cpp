/*
 * Replaces the engine's pixel allocation with one that fails on demand. An atomic holds the
 * identifier of the one thread that may still allocate; the constructor sets it, the destructor
 * clears it, and each allocation reads it.
 */
#include "tests/deblur/filter/BackgroundMemoryShortage.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>

#include "welkin/runtime/base/Win32.h"

namespace Testing {
namespace {

constexpr DWORD kNoShortage = 0;
std::atomic<DWORD> sparedThread = kNoShortage;

}  // namespace

// The linker sends the engine's calls of allocatePixels through here; see CMakeLists.txt.
std::shared_ptr<void> AllocatePixels(int rows, int cols, size_t entryBytes) asm("__real_" ALLOCATE_PIXELS);
std::shared_ptr<void> AllocatePixelsOrFail(int rows, int cols, size_t entryBytes) asm("__wrap_" ALLOCATE_PIXELS);

std::shared_ptr<void> AllocatePixelsOrFail(int rows, int cols, size_t entryBytes) {
    // Read once, so that both comparisons see the same value even if the shortage ends meanwhile.
    if (const DWORD spared = sparedThread; spared != kNoShortage && spared != ::GetCurrentThreadId()) {
        throw std::bad_alloc();
    }
    return AllocatePixels(rows, cols, entryBytes);
}

BackgroundMemoryShortage::BackgroundMemoryShortage() {
    sparedThread = ::GetCurrentThreadId();
}

BackgroundMemoryShortage::~BackgroundMemoryShortage() {
    sparedThread = kNoShortage;
}

}  // namespace Testing

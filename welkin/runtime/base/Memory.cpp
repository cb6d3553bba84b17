#include "welkin/runtime/base/Memory.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Environment.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Welkin {
namespace {

// Other threads read only the thread ID, and so never come near the pointer.
std::atomic<DWORD> reclaimerThread = 0;
MemoryReclaimer* installedReclaimer = nullptr;
bool makingRoom = false;

bool TryToMakeRoom(size_t size) {
    if (reclaimerThread != ::GetCurrentThreadId() || makingRoom) {
        return false;
    }
    const ScopedValue busy(makingRoom, true);
    installedReclaimer->MakeRoom(size);
    return true;
}

template <class Attempt>
void* AllocateMakingRoom(size_t size, Attempt attempt) {
    void* memory = attempt();
    if (memory || size == 0) {
        return memory;
    }
    if (TryToMakeRoom(size)) {
        memory = attempt();
    }
    ThrowOutOfMemoryIfNull(memory);
    return memory;
}

// Callers of `new` expect std::bad_alloc and nothing else, also when it was the scratch disk that failed.
template <class Attempt>
void* AllocateForNew(size_t size, Attempt attempt) {
    const size_t bytes = std::max<size_t>(size, 1);
    try {
        return AllocateMakingRoom(bytes, [&] { return attempt(bytes); });
    } catch (const CException&) {
        throw std::bad_alloc();
    }
}

}  // namespace

void SetMemoryReclaimer(MemoryReclaimer* reclaimer) {
    installedReclaimer = reclaimer;
    reclaimerThread = reclaimer ? ::GetCurrentThreadId() : 0;
}

void* AllocateMemory(size_t size) {
    return AllocateMemoryEx(size, InitialBytes::Undefined);
}

void* AllocateMemoryEx(size_t size, InitialBytes initial) {
    return AllocateMakingRoom(size,
                              [=] { return initial == InitialBytes::Zero ? std::calloc(size, 1) : std::malloc(size); });
}

void* ReallocateMemory(void* memory, size_t size) {
    return AllocateMakingRoom(size, [=] { return std::realloc(memory, size); });
}

void FreeMemory(void* memory) {
    std::free(memory);
}

void* AllocateHeapMemory(size_t size, InitialBytes initial) {
    const DWORD flags = initial == InitialBytes::Zero ? HEAP_ZERO_MEMORY : 0;
    return AllocateMakingRoom(size, [=] { return ::HeapAlloc(GetProcessHeapHandle(), flags, size); });
}

void* ResizeHeapMemory(void* memory, size_t size) {
    if (!memory) {
        return AllocateHeapMemory(size);
    }
    if (::HeapSize(GetProcessHeapHandle(), 0, memory) == size) {
        return memory;
    }
    // HeapReAlloc sets no last error, so its failure is reported like any other lack of memory.
    return AllocateMakingRoom(size, [=] { return ::HeapReAlloc(GetProcessHeapHandle(), 0, memory, size); });
}

void FreeHeapMemory(void* memory) {
    if (memory) {
        ::HeapFree(GetProcessHeapHandle(), 0, memory);
    }
}

void* CopyBytes(const void* source, void* destination, size_t count) {
    return count ? std::memmove(destination, source, count) : destination;
}

uint64_t GetTotalPhysicalMemory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    ThrowLastErrorIf(::GlobalMemoryStatusEx(&status));
    return status.ullTotalPhys;
}

}  // namespace Welkin

// Objects and standard containers make room too. The array and nothrow forms are built on these, and since the C++
// runtime is linked statically, the host and other modules keep their own. A new-handler would not be told the size.

void* operator new(size_t size) {
    return Welkin::AllocateForNew(size, [](size_t bytes) { return std::malloc(bytes); });
}

void* operator new(size_t size, std::align_val_t alignment) {
    return Welkin::AllocateForNew(
        size, [=](size_t bytes) { return ::_aligned_malloc(bytes, static_cast<size_t>(alignment)); });
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t /*size*/) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::align_val_t /*alignment*/) noexcept {
    ::_aligned_free(memory);
}

void operator delete(void* memory, size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
    ::_aligned_free(memory);
}

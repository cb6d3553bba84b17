// The framework's allocator, which asks the tile memory for room before it gives up.
// Every allocation is safe on any thread and throws CSystemError 14 on failure; a request for no bytes never throws.
// Room is made only on the user-interface thread, which owns the tile memory: an allocation that fails on another
// thread (the jobs that deconvolve tiles, estimate kernels or render the loupe, whose engine images come through
// here) throws at once. Such a job reports its failure and leaves the work to be done again. Making room there would
// take a lock around every use of the tiles, and writes to the scratch files, on threads that the user does not wait
// for. The size of the tile memory does not bound the rest of the process's memory, so only a system out of memory
// makes these allocations fail.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Welkin {

// Something that holds memory which it can give back on demand.
class MemoryReclaimer {
public:
    // Frees what it can toward an allocation of `bytes` that has just failed, with a margin of its own choosing.
    virtual void MakeRoom(size_t bytes) = 0;

protected:
    ~MemoryReclaimer() = default;
};

// Null removes it. The reclaimer takes no locks, so it is asked only on the thread that installed it, which is the
// user-interface thread, and never while it is already at work. Allowing other threads means giving it a lock of its
// own that also guards every lock, unlock and eviction of a tile, while the lock that a tile holds for its own
// transfer keeps a nested request from evicting it.
void SetMemoryReclaimer(MemoryReclaimer* reclaimer);

enum class InitialBytes { Undefined, Zero };

// From the C heap.
[[nodiscard]] void* AllocateMemory(size_t size);
[[nodiscard]] void* AllocateMemoryEx(size_t size, InitialBytes initial);
// Null allocates. On failure the old memory is untouched.
[[nodiscard]] void* ReallocateMemory(void* memory, size_t size);
void FreeMemory(void* memory);

// Puts a standard container on the allocator above.
template <class T>
struct FrameworkAllocator {
    using value_type = T;

    FrameworkAllocator() = default;
    template <class U>
    explicit FrameworkAllocator(const FrameworkAllocator<U>& /*other*/) {}

    [[nodiscard]] T* allocate(size_t count) { return static_cast<T*>(AllocateMemory(count * sizeof(T))); }
    void deallocate(T* memory, size_t /*count*/) { FreeMemory(memory); }
    bool operator==(const FrameworkAllocator&) const = default;
};

// From the process heap.
[[nodiscard]] void* AllocateHeapMemory(size_t size, InitialBytes initial = InitialBytes::Undefined);
[[nodiscard]] void* ResizeHeapMemory(void* memory, size_t size);
void FreeHeapMemory(void* memory);

// The source comes first and the ranges may overlap. Returns the destination.
void* CopyBytes(const void* source, void* destination, size_t count);

uint64_t GetTotalPhysicalMemory();

}  // namespace Welkin

#include "tests/support/ProcessUsage.h"

#include <vector>

#include "welkin/runtime/base/Win32.h"

#include <psapi.h>
#include <tlhelp32.h>

namespace Testing {
namespace {

// A handle's low word is its place in a table whose free places are used again, and it is accepted without the rest.
template <class Handle>
int64_t CountHandles(uintptr_t step, bool (*exists)(Handle)) {
    constexpr uintptr_t kPlaces = 4096;
    int64_t count = 0;
    for (uintptr_t place = 1; place < kPlaces; ++place) {
        count += exists(reinterpret_cast<Handle>(place * step));
    }
    return count;
}

bool IsKernelHandle(HANDLE handle) {
    DWORD flags = 0;
    return ::GetHandleInformation(handle, &flags);
}

bool IsGdiObject(HGDIOBJ handle) {
    return ::GetObjectType(handle) != 0;
}

bool IsUserObject(HANDLE handle) {
    if (ICONINFO icon{}; ::GetIconInfo(static_cast<HICON>(handle), &icon)) {
        ::DeleteObject(icon.hbmColor);
        ::DeleteObject(icon.hbmMask);
        return true;
    }
    DWORD owner = 0;
    ::GetWindowThreadProcessId(static_cast<HWND>(handle), &owner);
    return owner == ::GetCurrentProcessId() || ::IsMenu(static_cast<HMENU>(handle));
}

int64_t CountHeapBytes() {
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr));
    ::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    int64_t bytes = 0;
    for (const HANDLE heap : heaps) {
        ::HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; ::HeapWalk(heap, &entry);) {
            bytes += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0 ? entry.cbData : 0;
        }
        ::HeapUnlock(heap);
    }
    return bytes;
}

int64_t CountCommittedBytes() {
    int64_t bytes = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; ::VirtualQuery(at, &region, sizeof region) != 0; at += region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
            bytes += static_cast<int64_t>(region.RegionSize);
        }
    }
    return bytes;
}

int64_t CountThreads() {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    int64_t count = 0;
    THREADENTRY32 thread{.dwSize = sizeof thread};
    for (BOOL more = ::Thread32First(snapshot, &thread); more; more = ::Thread32Next(snapshot, &thread)) {
        count += thread.th32OwnerProcessID == ::GetCurrentProcessId();
    }
    ::CloseHandle(snapshot);
    return count;
}

}  // namespace

ProcessUsage MeasureProcessUsage() {
    return {.heapBytes = CountHeapBytes(),
            .committedBytes = CountCommittedBytes(),
            .threads = CountThreads(),
            .kernelHandles = CountHandles(4, IsKernelHandle),
            .gdiObjects = CountHandles(1, IsGdiObject),
            .userObjects = CountHandles(2, IsUserObject)};
}

int64_t PeakResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<int64_t>(counters.PeakWorkingSetSize);
}

}  // namespace Testing

// Where the tile memory takes its blocks from, when not from the process heap.
#pragma once

#include <cstdint>

namespace Welkin {

class CVirtualAllocator {
public:
    virtual ~CVirtualAllocator() = default;

    // Null when the memory cannot be had.
    [[nodiscard]] virtual void* Allocate(uint32_t bytes) = 0;
    virtual void Free(void* memory) noexcept = 0;
};

}  // namespace Welkin

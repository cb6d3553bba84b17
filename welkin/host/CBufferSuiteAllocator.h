// Feeds the tile memory from the host's own, so that the host can account for it.
#pragma once

#include "welkin/host/HostSuite.h"
#include "welkin/pixels/tiles/CVirtualAllocator.h"

namespace Welkin {

// Keeps the suite until it is destroyed.
class CBufferSuiteAllocator final : public CVirtualAllocator {
public:
    explicit CBufferSuiteAllocator(HostSuite<Kolvarium::BufferSuite> suite) : suite_(std::move(suite)) {}

    // CVirtualAllocator
    [[nodiscard]] void* Allocate(uint32_t bytes) override {
        uint32_t requested = bytes;
        return suite_->allocate(&requested, bytes);
    }
    void Free(void* memory) noexcept override { suite_->free(&memory); }

private:
    HostSuite<Kolvarium::BufferSuite> suite_;
};

}  // namespace Welkin

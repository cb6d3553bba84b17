#include "welkin/pixels/tiles/ResidentBlock.h"

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {

// The framework's allocator is passed by: when short of memory it would call back into the tile memory.
ResidentBlock::ResidentBlock(int sizeClass, std::shared_ptr<CVirtualAllocator> allocator)
    : sizeClass_(sizeClass),
      allocator_(std::move(allocator)),
      memory_(allocator_ ? allocator_->Allocate(static_cast<uint32_t>(GetSize()))
                         : ::HeapAlloc(::GetProcessHeap(), 0, GetSize())) {
    if (memory_ == nullptr) {
        ThrowOutOfMemory();
    }
}

ResidentBlock::~ResidentBlock() {
    if (allocator_) {
        allocator_->Free(memory_);
    } else {
        ::HeapFree(::GetProcessHeap(), 0, memory_);
    }
}

}  // namespace Welkin

#include "welkin/runtime/base/CBlock.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Memory.h"

namespace Welkin {
namespace {

size_t CheckedSum(size_t a, size_t b) {
    if (b > std::numeric_limits<size_t>::max() - a) {
        ThrowOutOfMemory();
    }
    return a + b;
}

}  // namespace

size_t CBlock::CapacityFor(size_t size) const {
    const size_t padded = CheckedSum(size, granularity_ - 1);
    return padded - padded % granularity_;
}

void CBlock::SetSize(size_t size) {
    if (size == 0) {
        Clear();
        return;
    }
    if (const size_t capacity = CapacityFor(size); capacity != CapacityFor(size_)) {
        data_ = static_cast<uint8_t*>(Reallocate(data_, capacity));
    }
    size_ = size;
}

void CBlock::Clear() {
    if (data_) {
        FreeStorage(std::exchange(data_, nullptr));
    }
    size_ = 0;
}

void CBlock::AssignFilled(size_t size, uint8_t value) {
    SetSize(size);
    std::fill_n(data_, size, value);
}

void CBlock::AssignBytes(const void* source, size_t offset, size_t count) {
    // Shrinking comes last, because the source may be a part of this block.
    SetSize(std::max(size_, count));
    if (source) {
        CopyBytes(static_cast<const uint8_t*>(source) + offset, data_, count);
    }
    SetSize(count);
}

void CBlock::AssignRange(const CBlock& source, size_t offset, size_t count) {
    AssignBytes(source.data_, offset, count);
}

void CBlock::AssignBlock(const CBlock& source) {
    AssignRange(source, 0, source.size_);
}

uint8_t* CBlock::Splice(size_t offset, size_t removed, size_t inserted) {
    const size_t tail = size_ - offset - removed;
    const size_t newSize = CheckedSum(size_ - removed, inserted);
    SetSize(std::max(size_, newSize));
    CopyBytes(data_ + offset + removed, data_ + offset + inserted, tail);
    SetSize(newSize);
    return data_ + offset;
}

void CBlock::InsertBlockRange(size_t offset, const CBlock& source, size_t sourceOffset, size_t count) {
    CopyBytes(source.data_ + sourceOffset, Splice(offset, 0, count), count);
}

void CBlock::RemoveRange(size_t offset, size_t count) {
    Splice(offset, count, 0);
}

void CBlock::RemoveFromEnd(size_t count) {
    SetSize(size_ - std::min(count, size_));
}

void CBlock::CopyRangeTo(size_t offset, size_t count, CBlock& destination, size_t destinationOffset) const {
    CopyBytes(data_ + offset, destination.data_ + destinationOffset, count);
}

void CBlock::Swap(CBlock& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(granularity_, other.granularity_);
}

template <BlockHeap heap>
void* CHeapBlock<heap>::Reallocate(void* data, size_t capacity) {
    return heap == BlockHeap::Process ? ResizeHeapMemory(data, capacity) : ReallocateMemory(data, capacity);
}

template <BlockHeap heap>
void CHeapBlock<heap>::FreeStorage(void* data) {
    heap == BlockHeap::Process ? FreeHeapMemory(data) : FreeMemory(data);
}

template class CHeapBlock<BlockHeap::Framework>;
template class CHeapBlock<BlockHeap::Process>;

}  // namespace Welkin

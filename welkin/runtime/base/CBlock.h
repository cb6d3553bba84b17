// Resizable runs of bytes on the framework's allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Welkin {

// Storage is the size rounded up to the granularity, and exists only while the size is above 0. Growth throws
// CSystemError 14 and leaves the block as it was. Ranges must lie within their blocks.
class CBlock {
public:
    virtual ~CBlock() = default;
    CBlock(const CBlock&) = delete;
    CBlock& operator=(const CBlock&) = delete;

    [[nodiscard]] uint8_t* Data() { return data_; }
    [[nodiscard]] const uint8_t* Data() const { return data_; }
    [[nodiscard]] size_t Size() const { return size_; }
    [[nodiscard]] bool IsEmpty() const { return size_ == 0; }
    [[nodiscard]] size_t Granularity() const { return granularity_; }
    [[nodiscard]] std::span<uint8_t> Bytes() { return {data_, size_}; }
    [[nodiscard]] std::span<const uint8_t> Bytes() const { return {data_, size_}; }

    template <class T>
    [[nodiscard]] T* As() {
        return reinterpret_cast<T*>(data_);
    }
    template <class T>
    [[nodiscard]] const T* As() const {
        return reinterpret_cast<const T*>(data_);
    }

    // The bytes that still fit are kept; new ones are undefined.
    void SetSize(size_t size);
    void Clear();

    void AssignFilled(size_t size, uint8_t value);
    // A null source only sets the size. The source may lie inside this block.
    void AssignBytes(const void* source, size_t offset, size_t count);
    void AssignRange(const CBlock& source, size_t offset, size_t count);
    void AssignBlock(const CBlock& source);

    // Turns `removed` bytes at the offset into `inserted` undefined ones, moving the tail. Returns their address.
    uint8_t* Splice(size_t offset, size_t removed, size_t inserted);
    // The source is another block.
    void InsertBlockRange(size_t offset, const CBlock& source, size_t sourceOffset, size_t count);
    void RemoveRange(size_t offset, size_t count);
    // At most down to nothing.
    void RemoveFromEnd(size_t count);
    // Does not resize the destination.
    void CopyRangeTo(size_t offset, size_t count, CBlock& destination, size_t destinationOffset) const;

protected:
    // A granularity of 0 counts as 1. Derived destructors call Clear.
    explicit CBlock(size_t granularity) : granularity_(granularity ? granularity : 1) {}

    // Returns storage of the new capacity that holds the old contents; `data` may be null.
    virtual void* Reallocate(void* data, size_t capacity) = 0;
    virtual void FreeStorage(void* data) = 0;

    // Between blocks of one heap only.
    void Swap(CBlock& other) noexcept;

private:
    [[nodiscard]] size_t CapacityFor(size_t size) const;

    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t granularity_;
};

enum class BlockHeap { Framework, Process };

// A block with value semantics on one of the two heaps.
template <BlockHeap heap>
class CHeapBlock : public CBlock {
public:
    CHeapBlock() : CBlock(1) {}
    // The contents are undefined.
    explicit CHeapBlock(size_t size, size_t granularity = 1) : CBlock(granularity) { SetSize(size); }
    CHeapBlock(size_t size, uint8_t fill, size_t granularity) : CBlock(granularity) { AssignFilled(size, fill); }
    explicit CHeapBlock(std::span<const uint8_t> bytes, size_t granularity = 1) : CBlock(granularity) {
        AssignBytes(bytes.data(), 0, bytes.size());
    }
    CHeapBlock(const CBlock& source, size_t offset, size_t count)
        : CHeapBlock(source.Bytes().subspan(offset, count), source.Granularity()) {}
    CHeapBlock(const CHeapBlock& other) : CHeapBlock(other, 0, other.Size()) {}
    CHeapBlock(CHeapBlock&& other) noexcept : CBlock(other.Granularity()) { Swap(other); }
    CHeapBlock& operator=(CHeapBlock other) noexcept {
        Swap(other);
        return *this;
    }
    ~CHeapBlock() override { Clear(); }

private:
    void* Reallocate(void* data, size_t capacity) final;
    void FreeStorage(void* data) final;
};

extern template class CHeapBlock<BlockHeap::Framework>;
extern template class CHeapBlock<BlockHeap::Process>;

using CMemoryBlock = CHeapBlock<BlockHeap::Framework>;  // raw data
using CObjectBlock = CHeapBlock<BlockHeap::Framework>;  // arrays of plain records
using CPointerBlock = CHeapBlock<BlockHeap::Process>;   // buffers handed to Win32

}  // namespace Welkin

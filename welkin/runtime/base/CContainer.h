// Streams over memory, with a length and a position.
#pragma once

#include "welkin/runtime/base/CBlock.h"
#include "welkin/runtime/base/CStream.h"

namespace Welkin {

// Reading, skipping or moving past the length throws the end-of-data CError and leaves the position alone.
// Writing past it extends the data; any gap reads as zeros.
class CContainer : public CStream {
public:
    void Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    void Skip(uint64_t count) override;
    void SkipForWrite(uint64_t count) override;
    void RequireAvailable(uint64_t count) const override;

    void ReadAt(void* buffer, size_t count, uint64_t position);
    void WriteAt(const void* buffer, size_t count, uint64_t position);

    [[nodiscard]] uint64_t GetLength() const { return length_; }
    [[nodiscard]] uint64_t GetPosition() const { return position_; }
    [[nodiscard]] uint64_t GetRemaining() const { return length_ - position_; }
    // Pulls the position back if it would lie beyond the end.
    void SetLength(uint64_t length);
    void SetPosition(uint64_t position);
    void SetPositionGrowing(uint64_t position);

protected:
    explicit CContainer(uint64_t length) : length_(length) {}

    // The block that holds the data; its size is the length.
    virtual CBlock& Storage() = 0;

private:
    uint64_t length_;
    uint64_t position_ = 0;
};

// A container that owns its data.
class CMemoryContainer : public CContainer {
public:
    static constexpr size_t kDefaultGranularity = 4096;

    explicit CMemoryContainer(size_t granularity = kDefaultGranularity) : CContainer(0), block_(0, granularity) {}
    // Starts with a copy of the bytes, at position 0.
    explicit CMemoryContainer(std::span<const uint8_t> bytes)
        : CContainer(bytes.size()), block_(bytes, kDefaultGranularity) {}
    CMemoryContainer(const CMemoryContainer&) = default;
    CMemoryContainer& operator=(const CMemoryContainer&) = default;

    // Valid until the length changes.
    [[nodiscard]] std::span<uint8_t> Bytes() { return block_.Bytes(); }
    [[nodiscard]] std::span<const uint8_t> Bytes() const { return block_.Bytes(); }

private:
    CBlock& Storage() override { return block_; }

    CMemoryBlock block_;
};

// A container over a borrowed block, which nothing else may resize meanwhile.
class CBlockContainer : public CContainer {
public:
    explicit CBlockContainer(CBlock& block) : CContainer(block.Size()), block_(block) {}

private:
    CBlock& Storage() override { return block_; }

    CBlock& block_;
};

}  // namespace Welkin

// The abstract byte stream, with typed readers and writers for data of either byte order.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Welkin {

class CMemoryContainer;

template <class T>
concept StreamScalar = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <StreamScalar T>
constexpr T ReverseBytes(T value) {
    auto bytes = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
    std::reverse(bytes.begin(), bytes.end());
    return std::bit_cast<T>(bytes);
}

// Values are little-endian, or big-endian while the stream is swapped. Raw buffers are never reversed.
class CStream {
public:
    virtual ~CStream() = default;

    // All of the bytes, or an exception.
    virtual void Read(void* buffer, size_t count) = 0;
    virtual void Write(const void* buffer, size_t count) = 0;
    virtual void Skip(uint64_t count) = 0;
    // Reserves bytes to be filled in later.
    virtual void SkipForWrite(uint64_t count) = 0;
    // Throws what Read would if fewer bytes are left. Call it before allocating for a stored length.
    virtual void RequireAvailable(uint64_t count) const = 0;

    [[nodiscard]] bool IsSwapped() const { return swapped_; }
    void SetSwapped(bool swapped) { swapped_ = swapped; }

    // Any integer or floating-point type: ReadValue<double>(), WriteValue<int32_t>(n).
    template <StreamScalar T>
    T ReadValue() {
        T value{};
        Read(&value, sizeof value);
        return swapped_ ? ReverseBytes(value) : value;
    }
    template <StreamScalar T>
    void WriteValue(T value) {
        const T stored = swapped_ ? ReverseBytes(value) : value;
        Write(&stored, sizeof stored);
    }

    bool ReadBool() { return ReadByte() != 0; }
    uint8_t ReadByte() { return ReadValue<uint8_t>(); }
    uint16_t ReadUInt16() { return ReadValue<uint16_t>(); }
    uint32_t ReadUInt32() { return ReadValue<uint32_t>(); }
    uint64_t ReadUInt64() { return ReadValue<uint64_t>(); }

    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteByte(uint8_t value) { WriteValue(value); }
    void WriteUInt16(uint16_t value) { WriteValue(value); }
    void WriteUInt32(uint32_t value) { WriteValue(value); }
    void WriteUInt64(uint64_t value) { WriteValue(value); }

    // Leaves the container holding the next `count` bytes, at position 0 and in this stream's byte order.
    void ReadIntoContainer(CMemoryContainer& container, uint64_t count);
    // The container's whole data, whatever its position.
    void WriteContainer(const CMemoryContainer& container);

private:
    bool swapped_ = false;
};

}  // namespace Welkin

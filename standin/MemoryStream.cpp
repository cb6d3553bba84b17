/*
 * Serves a byte string in memory as a COM IStream, whose contents TakeBytes then hands over
 * without a copy. Read, Write and Seek share one position, which may lie past the end. Write grows
 * the string through SetSize, which leaves that position alone.
 */
#include "standin/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace StandIn {

std::string MemoryStream::TakeBytes() {
    position_ = 0;
    return std::exchange(bytes_, {});
}

HRESULT MemoryStream::QueryInterface(REFIID id, void** object) {
    const bool known = id == IID_IUnknown || id == IID_ISequentialStream || id == IID_IStream;
    *object = known ? this : nullptr;
    return known ? S_OK : E_NOINTERFACE;
}

HRESULT MemoryStream::Read(void* data, ULONG count, ULONG* read) {
    // Clamped because std::string::copy throws when the start lies past the end; there, zero bytes
    // are read.
    const size_t copied = bytes_.copy(static_cast<char*>(data), count, std::min(position_, bytes_.size()));
    position_ += copied;
    if (read)
        *read = static_cast<ULONG>(copied);
    return S_OK;
}

HRESULT MemoryStream::Write(const void* data, ULONG count, ULONG* written) {
    // Never shrinks: 4 bytes written at 12 into 10 make 16, with zeros at 10 and 11.
    if (const HRESULT result = SetSize({.QuadPart = std::max(bytes_.size(), position_ + count)}); FAILED(result))
        return result;
    std::memcpy(&bytes_[position_], data, count);
    position_ += count;
    if (written)
        *written = count;
    return S_OK;
}

HRESULT MemoryStream::Seek(LARGE_INTEGER distance, DWORD origin, ULARGE_INTEGER* position) {
    const size_t from = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? position_ : bytes_.size();
    const int64_t to = static_cast<int64_t>(from) + distance.QuadPart;
    if (to < 0)
        return STG_E_INVALIDFUNCTION;
    position_ = to;
    if (position)
        position->QuadPart = position_;
    return S_OK;
}

HRESULT MemoryStream::SetSize(ULARGE_INTEGER size) {
    // Turns a failed resize into an HRESULT, since exceptions must not cross a COM call.
    try {
        bytes_.resize(size.QuadPart);
        return S_OK;
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT MemoryStream::Stat(STATSTG* status, DWORD /*flags*/) {
    *status = {};
    status->type = STGTY_STREAM;
    status->cbSize.QuadPart = bytes_.size();
    return S_OK;
}

}  // namespace StandIn

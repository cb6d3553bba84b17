#include "welkin/runtime/storage/CFilePort.h"

#include <algorithm>

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/storage/CVolEntry.h"

namespace Welkin {
namespace {

// ReadFile and WriteFile count in 32 bits.
constexpr size_t kLargestTransfer = size_t{1} << 30;

uint64_t MovePointer(HANDLE file, int64_t distance, DWORD origin) {
    LARGE_INTEGER move{};
    move.QuadPart = distance;
    LARGE_INTEGER position{};
    ThrowLastErrorIf(::SetFilePointerEx(file, move, &position, origin));
    return static_cast<uint64_t>(position.QuadPart);
}

// Repeats ReadFile or WriteFile until every byte has moved. A call that moves none throws `errorWhenStuck`.
template <class Transfer, class Byte>
void TransferAll(Transfer transfer, HANDLE file, Byte* bytes, size_t count, DWORD errorWhenStuck) {
    while (count > 0) {
        DWORD moved = 0;
        ThrowLastErrorIf(transfer(file, bytes, static_cast<DWORD>(std::min(count, kLargestTransfer)), &moved, nullptr));
        if (moved == 0) {
            throw CSystemError(errorWhenStuck);
        }
        bytes += moved;
        count -= moved;
    }
}

}  // namespace

void CFilePort::Open(const CVolEntry& file, FileAccess access) {
    Close();
    const bool scratch = access == FileAccess::Scratch;
    const DWORD rights = access == FileAccess::ReadWrite ? GENERIC_READ | GENERIC_WRITE
                         : scratch                       ? GENERIC_READ | GENERIC_WRITE | DELETE
                                                         : GENERIC_READ;
    const DWORD sharing = access == FileAccess::Read ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
    const DWORD flags = scratch ? FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_RANDOM_ACCESS : FILE_ATTRIBUTE_NORMAL;
    handle_.Reset(ThrowIfNullHandle(NullIfInvalid(::CreateFileW(
        file.GetWidePath().c_str(), rights, sharing, nullptr, scratch ? OPEN_ALWAYS : OPEN_EXISTING, flags, nullptr))));
}

uint64_t CFilePort::GetLength() const {
    LARGE_INTEGER length{};
    ThrowLastErrorIf(::GetFileSizeEx(handle_.Get(), &length));
    return static_cast<uint64_t>(length.QuadPart);
}

void CFilePort::SetLength(uint64_t length) {
    SetPosition(length);
    ThrowLastErrorIf(::SetEndOfFile(handle_.Get()));
}

uint64_t CFilePort::GetPosition() const {
    return MovePointer(handle_.Get(), 0, FILE_CURRENT);
}

void CFilePort::SetPosition(uint64_t position) {
    MovePointer(handle_.Get(), static_cast<int64_t>(position), FILE_BEGIN);
}

void CFilePort::Skip(int64_t distance) {
    MovePointer(handle_.Get(), distance, FILE_CURRENT);
}

void CFilePort::Read(void* buffer, size_t count) {
    TransferAll(::ReadFile, handle_.Get(), static_cast<uint8_t*>(buffer), count, ERROR_HANDLE_EOF);
}

void CFilePort::ReadAt(void* buffer, size_t count, uint64_t position) {
    SetPosition(position);
    Read(buffer, count);
}

void CFilePort::SkipAndRead(void* buffer, size_t count, int64_t distance) {
    Skip(distance);
    Read(buffer, count);
}

void CFilePort::Write(const void* buffer, size_t count) {
    TransferAll(::WriteFile, handle_.Get(), static_cast<const uint8_t*>(buffer), count, ERROR_WRITE_FAULT);
}

void CFilePort::WriteAt(const void* buffer, size_t count, uint64_t position) {
    SetPosition(position);
    Write(buffer, count);
}

void CFilePort::SkipAndWrite(const void* buffer, size_t count, int64_t distance) {
    Skip(distance);
    Write(buffer, count);
}

void CFilePort::Flush() {
    ThrowLastErrorIf(::FlushFileBuffers(handle_.Get()));
}

}  // namespace Welkin

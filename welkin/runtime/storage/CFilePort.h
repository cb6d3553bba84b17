// Reading and writing an existing file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "welkin/runtime/base/Handles.h"

namespace Welkin {

class CVolEntry;

enum class FileAccess {
    Read = 0,        // others may read and write meanwhile
    ReadWrite = 1,   // others may read
    ReadLocked = 2,  // others may read
    Scratch = 3,     // as ReadWrite, on a file made if missing that goes as the port closes or the process ends
};

// Every failure throws CSystemError. Counts and positions are in bytes.
class CFilePort {
public:
    CFilePort() = default;
    CFilePort(const CVolEntry& file, FileAccess access) { Open(file, access); }

    [[nodiscard]] bool IsOpen() const { return static_cast<bool>(handle_); }
    void Open(const CVolEntry& file, FileAccess access);
    void Close() { handle_.Reset(); }

    [[nodiscard]] uint64_t GetLength() const;
    // Also moves to the new end.
    void SetLength(uint64_t length);
    [[nodiscard]] uint64_t GetPosition() const;
    void SetPosition(uint64_t position);
    void Skip(int64_t distance);

    // Throws ERROR_HANDLE_EOF when the file ends before `count` bytes.
    void Read(void* buffer, size_t count);
    void ReadAt(void* buffer, size_t count, uint64_t position);
    void SkipAndRead(void* buffer, size_t count, int64_t distance);

    void Write(const void* buffer, size_t count);
    void WriteAt(const void* buffer, size_t count, uint64_t position);
    void SkipAndWrite(const void* buffer, size_t count, int64_t distance);
    void Flush();

private:
    UniqueHandle handle_;
};

}  // namespace Welkin

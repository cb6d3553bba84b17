// Whole files in and out of memory. Failures throw Error with the file's name and the system's reason.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "standin/ByteRanges.h"
#include "standin/Text.h"
#include "welkin/runtime/base/Win32.h"

namespace StandIn {

// Sole owner of a file's handle, of which INVALID_HANDLE_VALUE is none.
struct FileCloser {
    void operator()(HANDLE handle) const {
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
        }
    }
};
using FileHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, FileCloser>;

enum class FileUse { Read, Write };

// Refuses a name that Windows cannot hold or keeps for itself, and one that reaches a file or folder on the disk only
// in another case, which Wine would find for it: to read, as no file of that name; to write, as one that would take
// another's place.
void RequireUsableName(const std::filesystem::path& path, FileUse use);

// Only by the name that the file has.
[[nodiscard]] std::string ReadWholeFile(const std::filesystem::path& path);

// A file read once into private memory of its size, from which every reader then takes the same bytes however the
// file changes meanwhile: each byte is read from the file at most once, in order or at a place. A reader may pass
// over a range that it would leave out for its size, judged from the bytes read before: the range is then never
// stored, and reads as zeros. Memory that nothing is read into is never touched, and costs nothing.
class FileInMemory {
public:
    // Opens the file, only by the name that it has, and reads nothing yet.
    explicit FileInMemory(const std::filesystem::path& path);
    ~FileInMemory();
    FileInMemory(const FileInMemory&) = delete;
    FileInMemory& operator=(const FileInMemory&) = delete;

    // The whole file as it stands in memory: what is not read yet, or was passed over, reads as zeros.
    [[nodiscard]] std::string_view Bytes() const { return {memory_, size_}; }
    // Where the next byte is read from, and how many follow it.
    [[nodiscard]] size_t Position() const { return position_; }
    [[nodiscard]] size_t Left() const { return size_ - position_; }

    // The next `count` bytes, at most those left, read into memory where they are not yet.
    std::string_view Read(size_t count);
    // The `count` bytes at `at`, at most to the end, read into memory where they are not yet; what was passed over
    // stays zeros.
    std::string_view ReadAt(size_t at, size_t count);
    void ReadRest() { (void)Read(Left()); }
    // Reads the next `count` bytes, at most those left, into a small buffer a piece at a time, hands each piece to
    // `look`, and stores none of them.
    void PassOver(size_t count, const std::function<void(std::string_view piece)>& look);
    // Passes over the `count` bytes at `at`, at most to the end, that are not read yet: no read takes them from the
    // file, and they read as zeros.
    void PassOverAt(size_t at, size_t count);
    // Lets go of the `count` bytes at `at`, read before, that no reader takes for what they hold: they read as zeros
    // again, and the memory of the pages that they fill is given back.
    void Forget(size_t at, size_t count);
    // What a reader puts in place of bytes that it passed over, at `at`, so that every later reader takes it there.
    void Substitute(size_t at, std::string_view bytes);

private:
    std::filesystem::path path_;
    std::ifstream file_;
    size_t size_ = 0;
    size_t position_ = 0;
    size_t streamAt_ = 0;     // where file_ reads next
    ByteRanges done_;         // read or passed over
    char* memory_ = nullptr;  // of size_ bytes, committed, from VirtualAlloc
};

// A file that appears whole or not at all: it is written beside its place and moved there by Commit. Constructing
// it early finds an unwritable place, or a read-only file, before any work is done. A symbolic link is followed: the
// file it names is replaced, and the link stays. A file whose name differs from the one asked for only in case is
// refused, since Wine would find it in place of a new file of that name.
//
// The draft is marked for deletion until it is renamed, so that the system removes it however the program ends: a
// failure, TerminateProcess or a signal that kills the process under Wine.
class PendingFile {
public:
    explicit PendingFile(std::filesystem::path path);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Replaces what an earlier call wrote.
    void Write(std::string_view bytes);
    void Commit();

private:
    std::filesystem::path path_;
    std::filesystem::path target_;  // path_ after its links, where the file lands
    std::filesystem::path draft_;
    FileHandle draftFile_;
};

// A file or folder that exists, through any symbolic links and with its names as they are on the disk; otherwise the
// path as it is.
[[nodiscard]] std::filesystem::path AsOnDisk(const std::filesystem::path& path);

// Whether two names reach one file, whatever the links, the case, `.`, `..` or the `\\?\` form: by the file's
// identity where it exists, otherwise by its folder's and a name that differs at most in case.
[[nodiscard]] bool NameOneFile(const std::filesystem::path& a, const std::filesystem::path& b);

// "cannot <action> <path>: <reason>"
[[nodiscard]] Error FileError(std::string_view action, const std::filesystem::path& path, std::string_view reason);

}  // namespace StandIn

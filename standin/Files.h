// Whole files in and out of memory. Failures throw Error with the file's name and the system's reason.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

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

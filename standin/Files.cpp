#include "standin/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <type_traits>
#include <utility>

#include "welkin/runtime/base/Win32.h"

namespace StandIn {

namespace {

constexpr DWORD kLargestWrite = DWORD{1} << 30;

struct HandleCloser {
    void operator()(HANDLE handle) const {
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
        }
    }
};
using FileHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// The system's own words for its last error, on one line.
std::string LastErrorText() {
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, ::GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason(text, length);
    ::LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.')) {
        reason.pop_back();
    }
    return reason.empty() ? "the system refused" : ToUtf8(reason);
}

// Where a file that exists lies at last, through any symbolic links; otherwise the path as it is.
std::filesystem::path FinalPath(const std::filesystem::path& path) {
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    constexpr DWORD kForm = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const FileHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        return path;
    }
    // The first call answers the size with the terminating null, the second the length without it.
    std::wstring final(::GetFinalPathNameByHandleW(file.get(), nullptr, 0, kForm), L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()), kForm);
    if (length == 0 || length >= final.size()) {
        return path;
    }
    final.resize(length);
    return final;
}

}  // namespace

Error FileError(std::string_view action, const std::filesystem::path& path, std::string_view reason) {
    return Error("cannot " + std::string(action) + " " + ToUtf8(path.native()) + ": " + std::string(reason));
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::string bytes(file ? static_cast<size_t>(file.tellg()) : 0, '\0');
    if (!file.seekg(0).read(bytes.data(), std::ssize(bytes))) {
        throw FileError("read", path, std::strerror(errno));
    }
    return bytes;
}

PendingFile::PendingFile(std::filesystem::path path) : path_(std::move(path)), target_(FinalPath(path_)) {
    if (std::error_code unreadable; std::filesystem::is_directory(target_, unreadable)) {
        throw FileError("write", path_, "it is a folder");
    }
    draft_ = target_;
    draft_.concat(".").concat(std::to_string(::GetCurrentProcessId())).concat(".tmp");
    // The trial draft goes as its handle closes, so that neither a failure nor a killed run leaves it behind.
    const FileHandle trial(::CreateFileW(draft_.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (trial.get() == INVALID_HANDLE_VALUE) {
        throw FileError("write", path_, LastErrorText());
    }
}

PendingFile::~PendingFile() {
    ::DeleteFileW(draft_.c_str());
}

// The draft reaches the disk before it can replace the old file, so that not even a power loss leaves half a file.
void PendingFile::Write(std::string_view bytes) {
    const FileHandle file(
        ::CreateFileW(draft_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    bool written = file.get() != INVALID_HANDLE_VALUE;
    while (written && !bytes.empty()) {
        DWORD done = 0;
        written = ::WriteFile(file.get(), bytes.data(),
                              static_cast<DWORD>(std::min<size_t>(bytes.size(), kLargestWrite)), &done, nullptr) != 0;
        bytes.remove_prefix(done);
    }
    if (!written || !::FlushFileBuffers(file.get())) {
        throw FileError("write", path_, LastErrorText());
    }
}

// Replacing an existing file keeps what the system holds of it apart from its contents: on Windows its security,
// attributes and streams. A hard link to it goes on naming the old contents.
void PendingFile::Commit() {
    constexpr DWORD kKeepWhatCan = REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS;
    const bool replaced = ::GetFileAttributesW(target_.c_str()) != INVALID_FILE_ATTRIBUTES &&
                          ::ReplaceFileW(target_.c_str(), draft_.c_str(), nullptr, kKeepWhatCan, nullptr, nullptr);
    if (!replaced &&
        !::MoveFileExW(draft_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        throw FileError("replace", path_, "it is in use or protected");
    }
}

}  // namespace StandIn

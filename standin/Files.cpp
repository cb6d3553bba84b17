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

PendingFile::PendingFile(std::filesystem::path path) : path_(std::move(path)), draft_(path_) {
    if (std::error_code unreadable; std::filesystem::is_directory(path_, unreadable)) {
        throw FileError("write", path_, "it is a folder");
    }
    draft_.concat(".").concat(std::to_string(::GetCurrentProcessId())).concat(".tmp");
    // The trial file does not stay, so that a run that is killed leaves nothing behind.
    Write({});
    ::DeleteFileW(draft_.c_str());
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

void PendingFile::Commit() {
    if (!::MoveFileExW(draft_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        throw FileError("replace", path_, "it is in use or protected");
    }
}

}  // namespace StandIn

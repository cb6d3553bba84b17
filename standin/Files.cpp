#include "standin/Files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "welkin/runtime/base/Win32.h"

namespace StandIn {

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

void PendingFile::Write(std::string_view bytes) {
    std::ofstream file(draft_, std::ios::binary);
    if (file.write(bytes.data(), std::ssize(bytes))) {
        file.close();
    }
    if (!file) {
        throw FileError("write", path_, std::strerror(errno));
    }
}

void PendingFile::Commit() {
    if (!::MoveFileExW(draft_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        throw FileError("replace", path_, "it is in use or protected");
    }
}

}  // namespace StandIn

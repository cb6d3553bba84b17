// Whole files in and out of memory. Failures throw Error with the file's name and the system's reason.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "standin/Text.h"

namespace StandIn {

[[nodiscard]] std::string ReadWholeFile(const std::filesystem::path& path);

// A file that appears whole or not at all: it is written beside its place and moved there by Commit. Constructing
// it early finds an unwritable place before any work is done. A symbolic link is followed: the file it names is
// replaced, and the link stays.
class PendingFile {
public:
    explicit PendingFile(std::filesystem::path path);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    void Write(std::string_view bytes);
    void Commit();

private:
    std::filesystem::path path_;
    std::filesystem::path target_;  // path_ after its links, where the file lands
    std::filesystem::path draft_;
};

// "cannot <action> <path>: <reason>"
[[nodiscard]] Error FileError(std::string_view action, const std::filesystem::path& path, std::string_view reason);

}  // namespace StandIn

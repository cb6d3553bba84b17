// A file as a name in the file system. CFilePort reads and writes it.
#pragma once

#include "welkin/runtime/storage/CDirectory.h"

namespace Welkin {

class CFile : public CVolEntry {
public:
    CFile() = default;
    // The name is one written in the code, and may be a "$$$/" text. Creates the file empty and leaves an existing one
    // alone. Throws ERROR_FILE_NOT_FOUND when it is missing and not to be created, or when a folder has its name.
    CFile(const CDirectory& directory, const CUtf8String& name, IfMissing ifMissing);
    // Throws ERROR_FILE_NOT_FOUND unless the path names a file.
    explicit CFile(const CUtf8String& path);

    [[nodiscard]] bool Exists() const override { return CVolEntry::IsFile(); }
    [[nodiscard]] bool IsFile() const override { return true; }
    [[nodiscard]] bool IsDirectory() const override { return false; }

private:
    void RequireFile() const;
};

}  // namespace Welkin

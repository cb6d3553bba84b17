// A file, folder or volume, named by its absolute path.
#pragma once

#include <cstdint>
#include <string>

#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {

class CDirectory;

// Win32 file times; 0 when they cannot be read.
struct EntryTimes {
    uint64_t creation = 0;
    uint64_t modification = 0;
    uint64_t access = 0;
};

// A plain value: nothing is cached, and each query asks the file system. Paths and names given as CUtf8String are
// localized first. Failures throw CSystemError.
class CVolEntry {
public:
    // An entry without a path, which does not exist.
    CVolEntry() = default;
    // Throws ERROR_FILE_NOT_FOUND when nothing is there.
    explicit CVolEntry(const CUtf8String& path);
    // Takes the path as it is, whether or not anything is there.
    static CVolEntry FromWidePath(std::wstring path);

    CVolEntry(const CVolEntry&) = default;
    CVolEntry(CVolEntry&&) = default;
    CVolEntry& operator=(const CVolEntry&) = default;
    CVolEntry& operator=(CVolEntry&&) = default;
    virtual ~CVolEntry() = default;

    [[nodiscard]] virtual bool Exists() const;
    [[nodiscard]] virtual bool IsFile() const;
    [[nodiscard]] virtual bool IsDirectory() const;

    [[nodiscard]] const std::wstring& GetWidePath() const { return path_; }
    [[nodiscard]] CUtf8String GetPath() const;
    // The last name with its extension; for a volume's root, the volume's label.
    [[nodiscard]] CUtf8String GetName() const;
    // A leading dot starts no extension: ".profile" is all base name.
    [[nodiscard]] CUtf8String GetBaseName() const;
    [[nodiscard]] CUtf8String GetExtension() const;
    // An extension of up to four characters, high byte first and padded with zeros; 0 for a longer one.
    [[nodiscard]] uint32_t GetFileTypeCode() const;
    [[nodiscard]] CUtf8String GetDisplayName() const { return GetName(); }
    [[nodiscard]] CUtf8String GetDisplayPath() const { return GetPath(); }

    // The number of folders above the entry, the root included.
    [[nodiscard]] int GetDepth() const;
    // A root is its own parent.
    [[nodiscard]] CDirectory GetParent() const;

    [[nodiscard]] EntryTimes GetTimes() const;
    [[nodiscard]] uint64_t GetCreationTime() const { return GetTimes().creation; }
    [[nodiscard]] uint64_t GetModificationTime() const { return GetTimes().modification; }
    [[nodiscard]] uint64_t GetAccessTime() const { return GetTimes().access; }

    // Opens a file-manager window with the entry selected.
    void RevealInShell() const;
    // A folder goes with everything in it.
    void Delete() const;

protected:
    void SetWidePath(std::wstring path) { path_ = std::move(path); }

private:
    std::wstring path_;
};

// An entry without a path when nothing is there.
CVolEntry MakeVolEntryIfExists(const CUtf8String& path);

// Empty when the volume has no label or cannot be read.
CUtf8String ReadVolumeLabel(std::wstring root);

}  // namespace Welkin

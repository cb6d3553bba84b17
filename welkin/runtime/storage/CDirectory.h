// A folder, and the ways to find or create one.
#pragma once

#include <optional>
#include <vector>

#include "welkin/runtime/storage/CVolEntry.h"
#include "welkin/runtime/storage/SystemFolders.h"

namespace Welkin {

// Its path ends in a backslash.
class CDirectory : public CVolEntry {
public:
    CDirectory() = default;
    // The name is one written in the code, and may be a "$$$/" text. Throws ERROR_DIRECTORY when the folder is missing
    // and not to be created, or when a file has its name.
    CDirectory(const CDirectory& parent, const CUtf8String& name, IfMissing ifMissing);
    explicit CDirectory(FolderKind kind);
    // The temporary kinds give the temporary folder if it lies on the volume whose root is given, else that root.
    // The system, Windows and application-data kinds ignore the volume; the rest give the current folder.
    CDirectory(const CVolEntry& volumeRoot, FolderKind kind);
    // The folder that many levels above the entry, at most the root.
    CDirectory(const CVolEntry& entry, int levels);
    // The entry's own path as a folder, unchecked.
    static CDirectory FromEntry(const CVolEntry& entry) { return {entry, 0}; }

    [[nodiscard]] bool Exists() const override { return CVolEntry::IsDirectory(); }
    [[nodiscard]] bool IsFile() const override { return false; }
    [[nodiscard]] bool IsDirectory() const override { return true; }
    [[nodiscard]] bool IsVolumeRoot() const;

    // The path that the name has in this folder, with the name as it stands: a name that the user typed is never read
    // as a "$$$/" text. Empty for a folder without a path, so that the name is never taken as relative to the current
    // folder.
    [[nodiscard]] std::wstring GetChildPath(const CUtf8String& name) const;
    // In the system's order; empty when the folder does not exist.
    [[nodiscard]] std::vector<CVolEntry> ListEntries() const;
};

// These report absence or failure by their result. The name and the path are localized first.
std::optional<CDirectory> FindSubdirectory(const CDirectory& parent, const CUtf8String& name, IfMissing ifMissing);
// Creating makes every missing folder along the path.
std::optional<CDirectory> ResolveDirectoryPath(const CUtf8String& path, IfMissing ifMissing);
// Without a path when the entry is no folder.
CDirectory MakeDirectoryFromEntry(const CVolEntry& entry, IfMissing ifMissing);

}  // namespace Welkin

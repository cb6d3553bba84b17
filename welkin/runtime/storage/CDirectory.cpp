#include "welkin/runtime/storage/CDirectory.h"

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/runtime/storage/WidePath.h"

namespace Welkin {
namespace {

CDirectory DirectoryAt(std::wstring path) {
    return CDirectory::FromEntry(CVolEntry::FromWidePath(std::move(path)));
}

// The Win32 error that keeps the folder from being there, or ERROR_SUCCESS.
DWORD FindOrCreate(const CDirectory& folder, IfMissing ifMissing) {
    if (folder.Exists()) {
        return ERROR_SUCCESS;
    }
    if (ifMissing == IfMissing::Fail) {
        return ERROR_DIRECTORY;
    }
    if (::CreateDirectoryW(folder.GetWidePath().c_str(), nullptr)) {
        return ERROR_SUCCESS;
    }
    if (const DWORD error = ::GetLastError(); error != ERROR_ALREADY_EXISTS) {
        return error;
    }
    return folder.Exists() ? ERROR_SUCCESS : ERROR_DIRECTORY;  // made by someone else meanwhile, or a file
}

bool CreateWithAncestors(const CDirectory& folder) {
    if (folder.Exists()) {
        return true;
    }
    const std::optional<std::wstring> parent = GetParentPath(folder.GetWidePath());
    return parent && CreateWithAncestors(DirectoryAt(*parent)) &&
           FindOrCreate(folder, IfMissing::Create) == ERROR_SUCCESS;
}

std::wstring FolderPathOnVolume(const std::wstring& root, FolderKind kind) {
    if (IsTemporaryKind(kind)) {
        const std::wstring temporary = GetTempDirectoryPath();
        const CUtf8String volume = CUtf8String::FromWString(SplitWidePath(temporary).volume);
        return volume.Compare(CUtf8String::FromWString(root), LetterCase::Ignore) == 0 ? temporary : root;
    }
    switch (kind) {
        case FolderKind::System:
        case FolderKind::Windows:
        case FolderKind::ApplicationData:
        case FolderKind::LocalApplicationData:
        case FolderKind::CommonApplicationData: return GetFolderPathOfKind(kind);
        default: return GetCurrentDirectoryPath();
    }
}

}  // namespace

CDirectory::CDirectory(const CDirectory& parent, const CUtf8String& name, IfMissing ifMissing)
    : CDirectory(DirectoryAt(parent.GetChildPath(Localized(name)))) {
    ThrowIfSystemError(FindOrCreate(*this, ifMissing));
}

CDirectory::CDirectory(FolderKind kind) {
    SetWidePath(GetFolderPathOfKind(kind));
}

CDirectory::CDirectory(const CVolEntry& volumeRoot, FolderKind kind) {
    SetWidePath(FolderPathOnVolume(FromEntry(volumeRoot).GetWidePath(), kind));
}

CDirectory::CDirectory(const CVolEntry& entry, int levels) {
    std::wstring path;
    GetAncestorPath(entry.GetWidePath(), levels, path);
    EnsureTrailingBackslash(path);
    SetWidePath(std::move(path));
}

bool CDirectory::IsVolumeRoot() const {
    return !GetWidePath().empty() && SplitWidePath(GetWidePath()).volume == GetWidePath();
}

std::wstring CDirectory::GetChildPath(const CUtf8String& name) const {
    return GetWidePath().empty() ? std::wstring() : JoinWidePath(GetWidePath(), name.ToWString());
}

std::vector<CVolEntry> CDirectory::ListEntries() const {
    std::vector<CVolEntry> entries;
    if (!Exists()) {
        return entries;
    }
    WIN32_FIND_DATAW found{};
    const UniqueFindHandle search(NullIfInvalid(::FindFirstFileW(JoinWidePath(GetWidePath(), L"*").c_str(), &found)));
    if (!search) {
        return entries;
    }
    do {
        if (const std::wstring_view name = found.cFileName; name != L"." && name != L"..") {
            entries.push_back(FromWidePath(JoinWidePath(GetWidePath(), name)));
        }
    } while (::FindNextFileW(search.Get(), &found));
    if (::GetLastError() != ERROR_NO_MORE_FILES) {
        ThrowIfLastError();
    }
    return entries;
}

std::optional<CDirectory> FindSubdirectory(const CDirectory& parent, const CUtf8String& name, IfMissing ifMissing) {
    CDirectory folder = DirectoryAt(parent.GetChildPath(Localized(name)));
    return FindOrCreate(folder, ifMissing) == ERROR_SUCCESS ? std::optional(std::move(folder)) : std::nullopt;
}

std::optional<CDirectory> ResolveDirectoryPath(const CUtf8String& path, IfMissing ifMissing) {
    std::wstring widePath = Localized(path).ToWString();
    SlashesToBackslashes(widePath);
    CDirectory folder = DirectoryAt(std::move(widePath));
    const bool exists = ifMissing == IfMissing::Create ? CreateWithAncestors(folder) : folder.Exists();
    return exists ? std::optional(std::move(folder)) : std::nullopt;
}

CDirectory MakeDirectoryFromEntry(const CVolEntry& entry, IfMissing ifMissing) {
    return entry.IsDirectory() ? ResolveDirectoryPath(entry.GetPath(), ifMissing).value_or(CDirectory()) : CDirectory();
}

}  // namespace Welkin

#include "welkin/runtime/storage/CVolEntry.h"

#include <array>
#include <limits>

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/PathText.h"
#include "welkin/runtime/base/Win32.h"
#include "welkin/runtime/storage/CDirectory.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/runtime/storage/WidePath.h"
// After Win32.h, which decides how windows.h is included.
#include <shellapi.h>

namespace Welkin {
namespace {

bool HasAttribute(const std::wstring& path, DWORD attribute) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

FileNameParts SplitEntryName(const CUtf8String& name) {
    FileNameParts parts = SplitFileExtension(name);
    return parts.base.IsEmpty() ? FileNameParts{name, {}} : parts;
}

uint64_t ToTicks(const FILETIME& time) {
    return uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}

}  // namespace

CVolEntry::CVolEntry(const CUtf8String& path) : CVolEntry(MakeVolEntryIfExists(path)) {
    if (path_.empty()) {
        throw CSystemError(ERROR_FILE_NOT_FOUND);
    }
}

CVolEntry CVolEntry::FromWidePath(std::wstring path) {
    CVolEntry entry;
    entry.path_ = std::move(path);
    return entry;
}

CVolEntry MakeVolEntryIfExists(const CUtf8String& path) {
    std::wstring widePath = Localized(path).ToWString();
    SlashesToBackslashes(widePath);
    CVolEntry entry = CVolEntry::FromWidePath(std::move(widePath));
    return entry.Exists() ? entry : CVolEntry();
}

bool CVolEntry::Exists() const {
    return ::GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CVolEntry::IsFile() const {
    return CVolEntry::Exists() && !CVolEntry::IsDirectory();
}

bool CVolEntry::IsDirectory() const {
    return HasAttribute(path_, FILE_ATTRIBUTE_DIRECTORY);
}

CUtf8String CVolEntry::GetPath() const {
    return CUtf8String::FromWString(path_);
}

CUtf8String CVolEntry::GetName() const {
    if (CDirectory::FromEntry(*this).IsVolumeRoot()) {
        return ReadVolumeLabel(path_);
    }
    std::wstring path = path_;
    RemoveTrailingBackslash(path);
    const WidePathParts parts = SplitWidePath(path);
    return CUtf8String::FromWString(std::wstring(parts.name).append(parts.extension));
}

CUtf8String CVolEntry::GetBaseName() const {
    return SplitEntryName(GetName()).base;
}

CUtf8String CVolEntry::GetExtension() const {
    return SplitEntryName(GetName()).extension;
}

uint32_t CVolEntry::GetFileTypeCode() const {
    const CUtf8String extension = GetExtension();
    if (extension.Length() > sizeof(uint32_t)) {
        return 0;
    }
    uint32_t code = 0;
    CUtf8Iterator position = extension.Begin();
    for (size_t i = 0; i < sizeof code; ++i) {
        const char32_t character = position.NextChar();
        code = code << 8 | (character >= ' ' && character <= '~' ? character : 0);
    }
    return code;
}

int CVolEntry::GetDepth() const {
    std::wstring root;
    return GetAncestorPath(path_, std::numeric_limits<int>::max(), root);
}

CDirectory CVolEntry::GetParent() const {
    return {*this, 1};
}

EntryTimes CVolEntry::GetTimes() const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path_.c_str(), GetFileExInfoStandard, &data)) {
        return {};
    }
    return {ToTicks(data.ftCreationTime), ToTicks(data.ftLastWriteTime), ToTicks(data.ftLastAccessTime)};
}

void CVolEntry::RevealInShell() const {
    const std::wstring arguments = L"/n, /e, /select, \"" + path_ + L'"';
    ::ShellExecuteW(::GetDesktopWindow(), L"open", L"explorer", arguments.c_str(), nullptr, SW_SHOWNORMAL);
}

void CVolEntry::Delete() const {
    if (!IsDirectory()) {
        ThrowLastErrorIf(::DeleteFileW(path_.c_str()));
        return;
    }
    // A link to a folder goes alone: what it points at is not inside the tree being deleted.
    if (!HasAttribute(path_, FILE_ATTRIBUTE_REPARSE_POINT)) {
        for (const CVolEntry& entry : CDirectory::FromEntry(*this).ListEntries()) {
            entry.Delete();
        }
    }
    ThrowLastErrorIf(::RemoveDirectoryW(path_.c_str()));
}

CUtf8String ReadVolumeLabel(std::wstring root) {
    EnsureTrailingBackslash(root);
    std::array<wchar_t, MAX_PATH + 1> label{};
    const bool known =
        ::GetVolumeInformationW(root.c_str(), label.data(), DWORD{label.size()}, nullptr, nullptr, nullptr, nullptr, 0);
    return known ? CUtf8String::FromUtf16(label.data()) : CUtf8String();
}

}  // namespace Welkin

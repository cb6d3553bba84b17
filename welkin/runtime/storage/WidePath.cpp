/*
 * Takes paths apart and joins them purely as text, without asking the file system. VolumeLength
 * settles where the root ends, and both splitting and climbing rely on it so that a root is never
 * cut. Only backslashes count as separators, so paths with slashes must go through
 * SlashesToBackslashes first.
 */
#include "welkin/runtime/storage/WidePath.h"

#include <algorithm>

namespace Welkin {
namespace {

constexpr wchar_t kSeparator = L'\\';
constexpr size_t kNone = std::wstring_view::npos;

size_t PastNextSeparator(std::wstring_view path, size_t from) {
    const size_t separator = path.find(kSeparator, from);
    return separator == kNone ? path.size() : separator + 1;
}

// "C:\a" gives 3, "C:a" gives 2, "\\srv\share\a" gives 12 and a relative path 0. A share without a
// closing backslash is all volume.
size_t VolumeLength(std::wstring_view path) {
    if (path.starts_with(L"\\\\")) {
        const size_t share = PastNextSeparator(path, 2);
        return PastNextSeparator(path, share);
    }
    if (path.size() >= 2 && path[1] == L':') {
        return path.substr(2).starts_with(kSeparator) ? 3 : 2;
    }
    return 0;
}

}  // namespace

WidePathParts SplitWidePath(std::wstring_view path) {
    const size_t folderStart = VolumeLength(path);
    const size_t lastSeparator = path.rfind(kSeparator);
    // For "C:a" there is no separator, and the maximum keeps the name from starting inside the
    // volume.
    const size_t nameStart = std::max(folderStart, lastSeparator == kNone ? 0 : lastSeparator + 1);
    const size_t dot = path.rfind(L'.');
    // In "C:\a.b\c" the last dot belongs to the folder, so the file has no extension; "a.tar.gz"
    // yields ".gz".
    const size_t nameEnd = dot == kNone || dot == 0 || dot < nameStart ? path.size() : dot;
    return {path.substr(0, folderStart), path.substr(folderStart, nameStart - folderStart),
            path.substr(nameStart, nameEnd - nameStart), path.substr(nameEnd)};
}

void EnsureTrailingBackslash(std::wstring& path) {
    if (!path.empty() && !path.ends_with(kSeparator)) {
        path += kSeparator;
    }
}

void RemoveTrailingBackslash(std::wstring& path) {
    if (path.ends_with(kSeparator)) {
        path.pop_back();
    }
}

void SlashesToBackslashes(std::wstring& path) {
    std::ranges::replace(path, L'/', kSeparator);
}

std::wstring JoinWidePath(std::wstring_view folder, std::wstring_view name) {
    std::wstring path(folder);
    EnsureTrailingBackslash(path);
    // Leading backslashes of the name are dropped; a name made of nothing else adds nothing.
    return path.append(name.substr(std::min(name.find_first_not_of(kSeparator), name.size())));
}

std::optional<std::wstring> GetParentPath(std::wstring_view path) {
    if (path.size() == VolumeLength(path)) {
        return std::nullopt;
    }
    if (path.ends_with(kSeparator)) {
        // Otherwise "C:\a\b\" would be its own parent; without the ending, the split gives
        // "C:\a\".
        path.remove_suffix(1);
    }
    const WidePathParts parts = SplitWidePath(path);
    std::wstring parent = std::wstring(parts.volume).append(parts.folder);
    return parent.empty() ? std::nullopt : std::optional(std::move(parent));
}

// Climbing 5 levels from "C:\a\b" passes "C:\a\", stops at "C:\" and returns 2. With no levels to
// climb, the path is copied unchanged.
int GetAncestorPath(std::wstring_view path, int levels, std::wstring& ancestor) {
    ancestor = path;
    int climbed = 0;
    for (; climbed < levels; ++climbed) {
        std::optional<std::wstring> parent = GetParentPath(ancestor);
        if (!parent) {
            break;
        }
        ancestor = std::move(*parent);
    }
    return climbed;
}

}  // namespace Welkin

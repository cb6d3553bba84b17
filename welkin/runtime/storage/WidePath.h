// Win32 paths as UTF-16 text. A folder's path ends in a backslash.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Welkin {

// Views into the path; joined in this order they give it back.
struct WidePathParts {
    std::wstring_view volume;     // "C:\" or "\\server\share\"
    std::wstring_view folder;     // up to and including the last backslash
    std::wstring_view name;       // without its extension
    std::wstring_view extension;  // with its dot
};

WidePathParts SplitWidePath(std::wstring_view path);

// An empty path stays empty.
void EnsureTrailingBackslash(std::wstring& path);
void RemoveTrailingBackslash(std::wstring& path);
void SlashesToBackslashes(std::wstring& path);
// With exactly one backslash between the two.
std::wstring JoinWidePath(std::wstring_view folder, std::wstring_view name);

// Nothing for a volume's root.
std::optional<std::wstring> GetParentPath(std::wstring_view path);
// Climbs up to `levels` folders, stopping at the root, and returns how many it climbed.
int GetAncestorPath(std::wstring_view path, int levels, std::wstring& ancestor);

}  // namespace Welkin

// Taking apart paths that are held as text, with either kind of separator. Nothing here touches the file system.
#pragma once

#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {

// '/' when the path holds one, else a backslash.
char32_t GetPathSeparator(const CUtf8String& path);

// False for the roots whose separator is part of their meaning: "/", "\\" and "C:\".
bool IsRemovableSeparatorPath(const CUtf8String& path);
void RemoveTrailingSeparator(CUtf8String& path);

// The last name, ignoring a trailing separator; the whole path when it has no such name.
CUtf8String GetLastPathComponent(const CUtf8String& path);

struct FileNameParts {
    CUtf8String base;
    CUtf8String extension;  // without the dot
};

// Splits at the last '.'. For a path, take its last component first.
FileNameParts SplitFileExtension(const CUtf8String& name);

}  // namespace Welkin

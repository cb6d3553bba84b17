/*
 * Works on the text alone, searching back from the end for a separator or a dot.
 * GetLastPathComponent first trims a copy through RemoveTrailingSeparator, which leaves roots
 * whole.
 */
#include "welkin/runtime/base/PathText.h"

namespace Welkin {
namespace {

bool IsSeparator(char32_t character) {
    return character == '\\' || character == '/';
}

}  // namespace

char32_t GetPathSeparator(const CUtf8String& path) {
    // One '/' anywhere decides for the whole path, so the last component of "a/b\c" is "b\c".
    return path.Begin().FindChar('/') ? '/' : '\\';
}

bool IsRemovableSeparatorPath(const CUtf8String& path) {
    CUtf8Iterator position = path.Begin();
    const char32_t first = position.NextChar();
    const char32_t second = position.NextChar();
    // At length 2 only a pair of separators is kept, so "a\" may lose its last one; at length 3 a
    // colon in second place marks a drive root.
    switch (path.Length()) {
        case 0:
        case 1: return false;
        case 2: return !IsSeparator(first) || !IsSeparator(second);
        case 3: return second != ':';
        default: return true;
    }
}

void RemoveTrailingSeparator(CUtf8String& path) {
    if (IsRemovableSeparatorPath(path) && IsSeparator(path.LastCharPosition().Current())) {
        path.Truncate(path.Length() - 1);
    }
}

CUtf8String GetLastPathComponent(const CUtf8String& path) {
    CUtf8String trimmed = path;
    RemoveTrailingSeparator(trimmed);
    CUtf8Iterator separator = trimmed.End();
    // In "C:\" the separator found is the last character, with no name after it, so the whole root
    // is returned. "C:\a\b\" gives "b".
    if (separator.FindPrevious(GetPathSeparator(trimmed)) && separator.IsBeforeLast()) {
        return trimmed.SubstringFrom(separator + 1);
    }
    return trimmed;
}

FileNameParts SplitFileExtension(const CUtf8String& name) {
    CUtf8Iterator dot = name.End();
    // "a.tar.gz" splits into "a.tar" and "gz". A name that ends in its only dot gives the same
    // parts as one without a dot.
    if (!dot.FindPrevious('.')) {
        return {name, {}};
    }
    return {name.SubstringTo(dot), name.SubstringFrom(dot + 1)};
}

}  // namespace Welkin

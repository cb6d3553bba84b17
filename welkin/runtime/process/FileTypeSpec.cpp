#include "welkin/runtime/process/FileTypeSpec.h"

#include <algorithm>
#include <string>

namespace Welkin {

namespace {

constexpr int kByteShifts[] = {24, 16, 8, 0};

// Capitals for small letters, and 0 for every byte that is no visible ASCII character.
uint32_t FoldCode(uint32_t code) {
    uint32_t folded = 0;
    for (const int shift : kByteShifts) {
        const uint32_t byte = code >> shift & 0xFF;
        if (byte > ' ' && byte <= '~') {
            folded |= (byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte) << shift;
        }
    }
    return folded;
}

}  // namespace

uint32_t ExtensionToCode(const CUtf8String& extension) {
    std::wstring characters = extension.ToWString();
    characters.resize(std::size(kByteShifts), L' ');
    uint32_t code = 0;
    for (const wchar_t character : characters) {
        code = code << 8 | (character & 0xFF);
    }
    return code;
}

CUtf8String CodeToExtension(uint32_t code) {
    CUtf8String extension;
    for (const int shift : kByteShifts) {
        const char32_t character = code >> shift & 0xFF;
        if (character <= ' ') {
            break;
        }
        extension += CUtf8String::FromCodePoint(character);
    }
    return extension;
}

FileTypeSpec::FileTypeSpec(CUtf8String description, uint32_t type, uint32_t creator, uint32_t extension)
    : description_(std::move(description)), type_(type), creator_(creator) {
    if (extension != 0) {
        AddExtension(extension);
    }
}

bool FileTypeSpec::MatchesType(uint32_t type) const {
    return type_ != 0 && (type_ == kAnyFileType || type_ == type);
}

bool FileTypeSpec::HasExtension(uint32_t extension) const {
    return extension != 0 && std::ranges::find(extensions_, FoldCode(extension), FoldCode) != extensions_.end();
}

}  // namespace Welkin

// The byte-level conversions beneath CUtf8String. Sequences of five and six bytes are accepted in both directions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Welkin {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

struct DecodedChar {
    char32_t character;
    size_t byteCount;  // at least 1
    bool wellFormed;
};

// The first character of bytes that are not empty. A stray continuation byte or a sequence that is cut off gives
// U+FFFD.
DecodedChar DecodeUtf8Char(std::string_view bytes);
// One to six bytes; 0x7FFFFFFF and above give U+FFFD.
std::string EncodeUtf8Char(char32_t character);

// The bytes that the first `characters` characters take, at most all of them.
size_t Utf8ByteLength(std::string_view bytes, size_t characters);

// Surrogate pairs are joined; a lone surrogate is encoded as it stands.
std::string Utf16ToUtf8(std::wstring_view units);
// Characters above U+10FFFF give U+FFFD.
std::wstring Utf8ToUtf16(std::string_view bytes);

// The bytes before the NUL; 0 for null.
constexpr size_t CStringLength(const char* text) {
    return text ? std::char_traits<char>::length(text) : 0;
}

}  // namespace Welkin

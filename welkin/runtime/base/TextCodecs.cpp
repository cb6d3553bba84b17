#include "welkin/runtime/base/TextCodecs.h"

#include <algorithm>
#include <bit>

namespace Welkin {
namespace {

constexpr size_t kLongestSequence = 6;
constexpr int kBitsPerContinuation = 6;
constexpr char32_t kContinuationMask = 0x3F;
// The first code point that needs more than 1, 2, ... bytes.
constexpr char32_t kSequenceLimits[kLongestSequence] = {0x80, 0x800, 0x10000, 0x200000, 0x4000000, 0x7FFFFFFF};

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr int kBitsPerSurrogate = 10;
constexpr char32_t kSurrogateMask = 0x3FF;
constexpr char32_t kFirstPairedCharacter = 0x10000;
constexpr char32_t kLastPairedCharacter = 0x10FFFF;

constexpr bool IsSurrogate(char32_t unit, char32_t first) {
    return (unit & ~kSurrogateMask) == first;
}

}  // namespace

DecodedChar DecodeUtf8Char(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes.front());
    const auto leadingOnes = static_cast<size_t>(std::countl_one(lead));
    if (leadingOnes == 0) {
        return {lead, 1, true};
    }
    if (leadingOnes == 1) {
        return {kReplacementCharacter, 1, false};
    }

    const size_t length = std::min(leadingOnes, kLongestSequence);
    char32_t character = lead & (0x7FU >> length);
    for (size_t i = 1; i < length; ++i) {
        if (i == bytes.size() || !IsUtf8Continuation(bytes[i])) {
            return {kReplacementCharacter, i, false};
        }
        character = character << kBitsPerContinuation | (static_cast<unsigned char>(bytes[i]) & kContinuationMask);
    }
    return {character, length, true};
}

std::string EncodeUtf8Char(char32_t character) {
    if (character >= kSequenceLimits[kLongestSequence - 1]) {
        character = kReplacementCharacter;
    }
    size_t length = 1;
    while (character >= kSequenceLimits[length - 1]) {
        ++length;
    }

    std::string bytes(length, '\0');
    for (size_t i = length - 1; i > 0; --i) {
        bytes[i] = static_cast<char>(0x80 | (character & kContinuationMask));
        character >>= kBitsPerContinuation;
    }
    const char32_t lengthMark = length == 1 ? 0 : 0xFF00U >> length;
    bytes[0] = static_cast<char>(lengthMark | character);
    return bytes;
}

size_t Utf8ByteLength(std::string_view bytes, size_t characters) {
    size_t offset = 0;
    for (; characters > 0 && offset < bytes.size(); --characters) {
        offset += DecodeUtf8Char(bytes.substr(offset)).byteCount;
    }
    return offset;
}

std::string Utf16ToUtf8(std::wstring_view units) {
    std::string bytes;
    bytes.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t character = units[i];
        if (IsSurrogate(character, kFirstHighSurrogate) && i + 1 < units.size() &&
            IsSurrogate(units[i + 1], kFirstLowSurrogate)) {
            const char32_t low = units[++i] & kSurrogateMask;
            character = kFirstPairedCharacter + ((character & kSurrogateMask) << kBitsPerSurrogate | low);
        }
        bytes += EncodeUtf8Char(character);
    }
    return bytes;
}

std::wstring Utf8ToUtf16(std::string_view bytes) {
    std::wstring units;
    units.reserve(bytes.size());
    while (!bytes.empty()) {
        const DecodedChar decoded = DecodeUtf8Char(bytes);
        bytes.remove_prefix(decoded.byteCount);
        if (decoded.character > kLastPairedCharacter) {
            units += static_cast<wchar_t>(kReplacementCharacter);
        } else if (decoded.character >= kFirstPairedCharacter) {
            const char32_t bits = decoded.character - kFirstPairedCharacter;
            units += static_cast<wchar_t>(kFirstHighSurrogate + (bits >> kBitsPerSurrogate));
            units += static_cast<wchar_t>(kFirstLowSurrogate + (bits & kSurrogateMask));
        } else {
            units += static_cast<wchar_t>(decoded.character);
        }
    }
    return units;
}

}  // namespace Welkin

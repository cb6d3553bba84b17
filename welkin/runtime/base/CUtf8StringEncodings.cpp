// Text entering and leaving in other encodings.
#include <algorithm>

#include "welkin/runtime/base/CBlock.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/TextCodecs.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {
namespace {

template <class Text>
size_t FillBlock(CBlock& block, const Text& text) {
    block.AssignBytes(text.data(), 0, text.size() * sizeof(text[0]));
    return text.size();
}

// Runs a Win32 conversion twice: without a buffer for the size, then for the text. Empty when it fails.
template <class Text, class Convert>
Text MeasureAndConvert(Convert convert) {
    Text text(static_cast<size_t>(convert(nullptr, 0)), 0);
    text.resize(static_cast<size_t>(convert(text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

CUtf8String CUtf8String::FromAscii(const char* text) {
    return FromAsciiBytes(text ? text : "");
}

CUtf8String CUtf8String::FromAsciiBytes(std::string_view bytes) {
    std::string ascii(bytes);
    std::ranges::replace_if(
        ascii, [](unsigned char byte) { return byte >= 0x80; }, '?');
    return CUtf8String(ascii);
}

CUtf8String CUtf8String::FromUtf16(const wchar_t* text) {
    return FromWString(text ? text : L"");
}

CUtf8String CUtf8String::FromWString(std::wstring_view units) {
    return CUtf8String(Utf16ToUtf8(units));
}

CUtf8String CUtf8String::FromMultiByteString(std::string_view bytes, uint32_t codePage) {
    return FromWString(MeasureAndConvert<std::wstring>([&](wchar_t* units, int room) {
        return ::MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), units, room);
    }));
}

CUtf8String CUtf8String::FromCodePoint(char32_t character, size_t repeat) {
    const std::string encoded = EncodeUtf8Char(character);
    std::string bytes;
    for (size_t i = 0; i < repeat; ++i) {
        bytes += encoded;
    }
    return CUtf8String(bytes);
}

void CUtf8String::AssignUtf16Block(const CBlock& block, size_t offset, size_t count) {
    *this = FromWString({block.As<wchar_t>() + offset, count});
}

void CUtf8String::AssignMultiByteBlock(const CBlock& block, size_t offset, size_t count, uint32_t codePage) {
    *this = FromMultiByteString({block.As<char>() + offset, count}, codePage);
}

std::wstring CUtf8String::ToWString() const {
    return Utf8ToUtf16(View());
}

std::string CUtf8String::ToStdString(uint32_t codePage) const {
    const std::wstring units = ToWString();
    return MeasureAndConvert<std::string>([&](char* bytes, int room) {
        return ::WideCharToMultiByte(codePage, 0, units.data(), static_cast<int>(units.size()), bytes, room, nullptr,
                                     nullptr);
    });
}

size_t CUtf8String::ToUtf16Block(CBlock& block) const {
    return FillBlock(block, ToWString());
}

size_t CUtf8String::ToMultiByteBlock(CBlock& block, uint32_t codePage) const {
    return FillBlock(block, ToStdString(codePage));
}

size_t CUtf8String::CopyBytesToBlock(CBlock& block) const {
    return FillBlock(block, View());
}

const char* CUtf8String::ToUtf8Block(CBlock& block) const {
    FillBlock(block, std::string(View()) + '\0');
    return block.As<char>();
}

const char* CUtf8String::GetCString() const {
    static std::string buffer;
    buffer = View();
    return buffer.c_str();
}

const wchar_t* CUtf8String::GetWideCString() const {
    static std::wstring buffer;
    buffer = ToWString();
    return buffer.c_str();
}

}  // namespace Welkin

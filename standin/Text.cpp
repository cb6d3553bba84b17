/*
 * Converts between UTF-16 and UTF-8 by reserving room for the longest result and trimming it to
 * the count that Windows returns.
 */
#include "standin/Text.h"

#include "welkin/runtime/base/Win32.h"

namespace StandIn {

std::string ToUtf8(std::wstring_view text) {
    // A surrogate pair takes 4 bytes for its 2 units, so 3 is the most.
    constexpr size_t kMostBytesPerUnit = 3;
    std::string bytes(text.size() * kMostBytesPerUnit, '\0');
    bytes.resize(::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                       static_cast<int>(bytes.size()), nullptr, nullptr));
    return bytes;
}

std::wstring ToWide(std::string_view text) {
    std::wstring units(text.size(), L'\0');
    units.resize(::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), units.data(),
                                       static_cast<int>(units.size())));
    return units;
}

}  // namespace StandIn

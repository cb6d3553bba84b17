// Ordering and matching, by language rules and by bytes.
#include <algorithm>

#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {
namespace {

int CompareBytes(std::string_view a, std::string_view b, LetterCase letterCase) {
    const auto fold = [letterCase](unsigned char byte) {
        return letterCase == LetterCase::Ignore && byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
    };
    const auto order = std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(),
                                                              [&](char x, char y) { return fold(x) <=> fold(y); });
    return (order > 0) - (order < 0);
}

DWORD CompareFlags(const CompareOptions& options) {
    return NORM_IGNOREWIDTH | (options.letterCase == LetterCase::Ignore ? NORM_IGNORECASE : 0) |
           (options.accentSensitive ? 0 : NORM_IGNORENONSPACE);
}

}  // namespace

int CUtf8String::Compare(const CUtf8String& other, const CompareOptions& options) const {
    if (IsEmpty() || other.IsEmpty()) {
        return int{IsNotEmpty()} - int{other.IsNotEmpty()};
    }
    const std::wstring a = ToWString();
    const std::wstring b = other.ToWString();
    switch (::CompareStringW(options.useSystemLocale ? LOCALE_SYSTEM_DEFAULT : LOCALE_INVARIANT, CompareFlags(options),
                             a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()))) {
        case CSTR_EQUAL: return 0;
        case CSTR_GREATER_THAN: return 1;
        default: return -1;
    }
}

int CUtf8String::CompareCString(const char* text, LetterCase letterCase) const {
    const std::string_view upToNul = View().substr(0, View().find('\0'));
    return CompareBytes(upToNul, text ? text : "", letterCase);
}

bool CUtf8String::EqualsCString(const char* text) const {
    return text ? IsNotEmpty() && View() == text : IsEmpty();
}

bool CUtf8String::StartsWith(const char* text, LetterCase letterCase) const {
    const std::string_view start = text ? text : "";
    return !start.empty() && CompareBytes(View().substr(0, start.size()), start, letterCase) == 0;
}

bool CUtf8String::EndsWith(const CUtf8String& ending, LetterCase letterCase) const {
    if (ending.IsEmpty() || ending.Length() > Length()) {
        return false;
    }
    return SubstringFrom(CUtf8Iterator(*this, Length() - ending.Length())).Compare(ending, letterCase) == 0;
}

}  // namespace Welkin

// The user's way of writing numbers, and the conversion of typed or shown numbers to and from the plain form.
#pragma once

#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {

struct NumberSeparators {
    char32_t decimal = '.';
    char32_t thousands = ',';
    char32_t positiveSign = '+';
    char32_t negativeSign = '-';
};

// The number at the start of the text, read as strtod reads it in the "C" locale, which the host's locale cannot
// change; 0 when there is none. A number beyond a double's range gives an infinity or 0.
[[nodiscard]] double ParseLeadingNumber(std::string_view text);

// Read from the user's locale on first use. Tests put another locale's in their place with a ScopedValue.
NumberSeparators& GetLocaleSeparators();
inline char32_t GetDecimalSeparator() {
    return GetLocaleSeparators().decimal;
}

// The last '.' becomes the user's decimal separator.
void LocalizeDecimalSeparator(CUtf8String& text);
// U+FF10 to U+FF19 become '0' to '9'.
void NormalizeFullWidthDigits(CUtf8String& text);
// The same, and every decimal separator of the user's becomes '.'.
void NormalizeNumberText(CUtf8String& text);

}  // namespace Welkin

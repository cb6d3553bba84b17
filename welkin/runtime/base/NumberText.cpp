// Also CUtf8String's conversions to and from numbers. They use <charconv>, which ignores the host's C locale.
#include "welkin/runtime/base/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "welkin/runtime/base/Math.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {
namespace {

constexpr char32_t kFullWidthZero = 0xFF10;
constexpr int kGeneralDigits = 13;

void ReadLocaleCharacter(LCTYPE item, char32_t& character) {
    // The array starts zeroed and the call is told of one unit less, so the text stays terminated.
    // If the call fails, the text is empty and the caller's default character stands.
    std::array<wchar_t, 8> units{};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, item, units.data(), int{units.size() - 1});
    if (const CUtf8String text = CUtf8String::FromUtf16(units.data()); text.IsNotEmpty()) {
        character = text.Begin().Current();
    }
}

NumberSeparators LoadLocaleSeparators() {
    NumberSeparators separators;
    ReadLocaleCharacter(LOCALE_SDECIMAL, separators.decimal);
    ReadLocaleCharacter(LOCALE_STHOUSAND, separators.thousands);
    ReadLocaleCharacter(LOCALE_SPOSITIVESIGN, separators.positiveSign);
    ReadLocaleCharacter(LOCALE_SNEGATIVESIGN, separators.negativeSign);
    return separators;
}

void ReplaceLast(CUtf8String& text, char32_t old, char32_t replacement) {
    if (CUtf8Iterator position = text.End(); old != replacement && position.FindPrevious(old)) {
        text.ReplaceWithRepeated(position, 1, replacement, 1);
    }
}

// Rounds ties away from zero before any text is made: 0.125 to 2 decimals goes 12.5, 13, 0.13,
// where to_chars alone would give the even 0.12. Negative decimals round left of the point, so -1
// turns 125 into 130.
double RoundToDecimals(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = RoundHalfAwayFromZero(value * scale) / scale;
    // Scaling can overflow, as 1e308 does with 2 decimals; the value is then used unrounded.
    // Infinities and NaN also leave here.
    if (!std::isfinite(rounded)) {
        return value;
    }
    return rounded == 0 ? 0.0 : rounded;  // never "-0"
}

// What a number too large or too small for a double stands for.
double BeyondRange(std::string_view number) {
    const size_t exponent = number.find_first_of("eE");
    // An exponent decides by its sign: "1e-400" is tiny, "1e400" huge. Without one, the number is
    // tiny if its point comes before the first nonzero digit; with no point, find gives npos and
    // the number counts as huge.
    const bool tiny = exponent != std::string_view::npos ? number[exponent + 1] == '-'
                                                         : number.find('.') < number.find_first_of("123456789");
    const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    return number.starts_with('-') ? -magnitude : magnitude;
}

}  // namespace

double ParseLeadingNumber(std::string_view text) {
    // For text that is all white space the search gives npos, which min turns into the whole
    // length.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    // from_chars accepts a minus but no plus, so a plus is dropped here. "+-5" keeps its plus and
    // reads as 0, not -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Even when out of range, `end` is just past the number, so BeyondRange sees no trailing text.
    // With no number at all, `value` is still 0.
    return error == std::errc::result_out_of_range ? BeyondRange({text.data(), end}) : value;
}

NumberSeparators& GetLocaleSeparators() {
    static NumberSeparators separators = LoadLocaleSeparators();
    return separators;
}

void LocalizeDecimalSeparator(CUtf8String& text) {
    ReplaceLast(text, '.', GetDecimalSeparator());
}

void NormalizeFullWidthDigits(CUtf8String& text) {
    for (CUtf8Iterator position = text.Begin(); position.HasNext(); position.Next()) {
        // Characters below the full-width zero wrap to huge unsigned values, so one comparison
        // checks both ends of the range.
        if (const char32_t digit = position.Current() - kFullWidthZero; digit <= 9) {
            text.ReplaceWithRepeated(position, 1, '0' + digit, 1);
        }
    }
}

void NormalizeNumberText(CUtf8String& text) {
    NormalizeFullWidthDigits(text);
    text.ReplaceAll(CUtf8String::FromCodePoint(GetDecimalSeparator()), ".");
}

// For 1234.5 and 2 decimals, Fixed gives "1234.50" and General "1234.5". General also rounds to
// `decimals` first, then keeps at most 13 significant digits.
CUtf8String CUtf8String::FromDouble(double value, int decimals, NumberStyle style) {
    const bool fixed = style == NumberStyle::Fixed;
    const int precision = fixed ? std::max(decimals, 0) : kGeneralDigits;
    // Room for the sign, the point and every digit of the largest double.
    std::string text(static_cast<size_t>(std::numeric_limits<double>::max_exponent10 + 3 + precision), '\0');
    const char* end = std::to_chars(text.data(), text.data() + text.size(), RoundToDecimals(value, decimals),
                                    fixed ? std::chars_format::fixed : std::chars_format::general, precision)
                          .ptr;
    return CUtf8String(std::string_view(text.c_str(), end));
}

CUtf8String CUtf8String::FromDoubleLocalized(double value, int decimals, NumberStyle style) {
    CUtf8String text = FromDouble(value, decimals, style);
    LocalizeDecimalSeparator(text);
    return text;
}

CUtf8String CUtf8String::FromInt64(int64_t value) {
    return CUtf8String(std::to_string(value));
}

double CUtf8String::ToDouble() const {
    CUtf8String text = *this;
    NormalizeFullWidthDigits(text);
    // Only the last separator is changed. With a decimal comma "1,5" reads as 1.5, but "1,234,5"
    // becomes "1,234.5" and reading stops at the first comma, giving 1.
    ReplaceLast(text, GetDecimalSeparator(), '.');
    return ParseLeadingNumber(text.View());
}

int32_t CUtf8String::ToInt() const {
    // A sign is one more leading byte that counts as 0.
    uint32_t value = 0;
    // A byte that is no digit still moves the value one place: "12a" gives 120.
    for (const char byte : View()) {
        value = value * 10 + (byte >= '1' && byte <= '9' ? static_cast<uint32_t>(byte - '0') : 0);
    }
    // The sum is unsigned so that too many digits wrap around instead of overflowing a signed
    // integer, which would be undefined.
    return static_cast<int32_t>(View().starts_with('-') ? 0 - value : value);
}

}  // namespace Welkin

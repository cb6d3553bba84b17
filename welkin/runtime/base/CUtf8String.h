// The framework's string: UTF-8 text in a buffer that copies share until one of them is edited.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "welkin/runtime/base/CUtf8Iterator.h"

namespace Welkin {

class CBlock;
class CStream;

enum class LetterCase { Ignore, Match };

struct CompareOptions {
    LetterCase letterCase = LetterCase::Match;
    bool accentSensitive = true;
    bool useSystemLocale = false;
};

enum class NumberStyle {
    General,  // up to 13 significant digits, without trailing zeros
    Fixed,    // exactly the given number of decimals
};

inline constexpr uint32_t kAnsiCodePage = 0;
inline constexpr uint32_t kUtf8CodePage = 65001;

// Lengths, counts and indices are in characters (code points) unless they say bytes. The text is always well formed:
// broken UTF-8 becomes U+FFFD on the way in. Copies may live on different threads; one value is not locked.
class CUtf8String {
public:
    CUtf8String() = default;
    // From NUL-terminated UTF-8; null gives the empty string. Implicit, so that literals serve as strings.
    CUtf8String(const char* text);  // NOLINT(google-explicit-constructor)
    explicit CUtf8String(std::string_view utf8);

    // Bytes from 128 up become '?'. Null gives the empty string.
    static CUtf8String FromAscii(const char* text);
    static CUtf8String FromAsciiBytes(std::string_view bytes);
    // A lone surrogate is carried through as one character. Null gives the empty string.
    static CUtf8String FromUtf16(const wchar_t* text);
    static CUtf8String FromWString(std::wstring_view units);
    // Empty when the conversion fails.
    static CUtf8String FromMultiByteString(std::string_view bytes, uint32_t codePage = kAnsiCodePage);
    static CUtf8String FromCodePoint(char32_t character, size_t repeat = 1);

    // Rounded to `decimals` places first, halves away from zero.
    static CUtf8String FromDouble(double value, int decimals, NumberStyle style);
    // The same with the user's decimal separator in place of '.'.
    static CUtf8String FromDoubleLocalized(double value, int decimals, NumberStyle style);
    static CUtf8String FromInt(int32_t value) { return FromInt64(value); }
    static CUtf8String FromUnsigned(uint32_t value) { return FromInt64(value); }
    static CUtf8String FromInt64(int64_t value);

    void Clear() { data_.reset(); }
    void AssignAscii(const char* text) { *this = FromAscii(text); }
    // Offset and count are in UTF-16 units, and in bytes for the multi-byte form.
    void AssignUtf16Block(const CBlock& block, size_t offset, size_t count);
    void AssignMultiByteBlock(const CBlock& block, size_t offset, size_t count, uint32_t codePage = kAnsiCodePage);

    // The UTF-8 bytes, not terminated. Valid until the string is edited or destroyed.
    [[nodiscard]] std::string_view View() const;
    [[nodiscard]] std::wstring ToWString() const;
    // Empty when the conversion fails.
    [[nodiscard]] std::string ToStdString(uint32_t codePage = kUtf8CodePage) const;
    // These fill the block without a terminator and return the number of units or bytes.
    size_t ToUtf16Block(CBlock& block) const;
    size_t ToMultiByteBlock(CBlock& block, uint32_t codePage = kAnsiCodePage) const;
    size_t CopyBytesToBlock(CBlock& block) const;
    // Fills the block with the terminated UTF-8 text and returns that.
    const char* ToUtf8Block(CBlock& block) const;
    // A terminated copy in one shared buffer per kind, valid until the next call. User-interface thread only.
    [[nodiscard]] const char* GetCString() const;
    [[nodiscard]] const wchar_t* GetWideCString() const;

    // Takes full-width digits and the user's decimal separator. Text after the number is ignored; no number gives 0.
    [[nodiscard]] double ToDouble() const;
    // An optional sign, then digits. Any other byte counts as the digit 0, so "1x2" is 102; overflow wraps.
    [[nodiscard]] int32_t ToInt() const;

    [[nodiscard]] size_t Length() const;
    [[nodiscard]] size_t ByteLength() const { return View().size(); }
    [[nodiscard]] bool IsEmpty() const { return !data_; }
    [[nodiscard]] bool IsNotEmpty() const { return !IsEmpty(); }
    [[nodiscard]] CUtf8Iterator Begin() const { return CUtf8Iterator(*this); }
    [[nodiscard]] CUtf8Iterator End() const;
    [[nodiscard]] CUtf8Iterator LastCharPosition() const;
    // The character after the first single '&' ("&&" is a literal ampersand), or 0.
    [[nodiscard]] char32_t GetMnemonic() const;

    // Linguistic order as -1, 0 or 1. Character width is always ignored.
    [[nodiscard]] int Compare(const CUtf8String& other, const CompareOptions& options = {}) const;
    [[nodiscard]] int Compare(const CUtf8String& other, LetterCase letterCase) const {
        return Compare(other, CompareOptions{.letterCase = letterCase});
    }
    // Byte order as -1, 0 or 1. Only the letters A to Z are folded.
    [[nodiscard]] int CompareCString(const char* text, LetterCase letterCase = LetterCase::Match) const;
    // Unlike ==, the empty string equals only a null pointer here, not "".
    [[nodiscard]] bool EqualsCString(const char* text) const;
    // Both are false for an empty affix.
    [[nodiscard]] bool StartsWith(const char* text, LetterCase letterCase = LetterCase::Match) const;
    [[nodiscard]] bool EndsWith(const CUtf8String& ending, LetterCase letterCase = LetterCase::Match) const;

    // Positions must belong to this string. Counts that reach past the end stop there.
    [[nodiscard]] CUtf8String Substring(const CUtf8Iterator& from, const CUtf8Iterator& to) const;
    [[nodiscard]] CUtf8String SubstringOfLength(const CUtf8Iterator& from, size_t count) const;
    [[nodiscard]] CUtf8String SubstringFrom(const CUtf8Iterator& from) const { return Substring(from, End()); }
    [[nodiscard]] CUtf8String SubstringTo(const CUtf8Iterator& to) const { return Substring(Begin(), to); }

    void Replace(const CUtf8Iterator& position, size_t count, const CUtf8String& replacement);
    void Insert(const CUtf8Iterator& position, const CUtf8String& text) { Replace(position, 0, text); }
    void Append(const CUtf8String& text) { Insert(End(), text); }
    void Prepend(const CUtf8String& text) { Insert(Begin(), text); }
    void Erase(const CUtf8Iterator& position, size_t count) { Replace(position, count, {}); }
    void ReplaceWithRepeated(const CUtf8Iterator& position, size_t count, char32_t character, size_t repeat) {
        Replace(position, count, FromCodePoint(character, repeat));
    }
    void InsertRepeated(const CUtf8Iterator& position, char32_t character, size_t repeat) {
        ReplaceWithRepeated(position, 0, character, repeat);
    }
    void AppendRepeated(char32_t character, size_t repeat) { InsertRepeated(End(), character, repeat); }
    void PrependRepeated(char32_t character, size_t repeat) { InsertRepeated(Begin(), character, repeat); }
    // Erases the characters and returns them.
    CUtf8String CutSubstring(const CUtf8Iterator& position, size_t count);
    void Truncate(size_t length);
    // Left to right, without rescanning what it put in. Returns the number of replacements.
    size_t ReplaceAll(const CUtf8String& find, const CUtf8String& replacement);
    // Localizes this string and the value, then puts the value in place of the first "^index".
    void ReplaceParameter(int index, const CUtf8String& value);
    // Adds a line feed to every carriage return that lacks one.
    void ConvertCRToCRLF();
    void EscapeAmpersands() { ReplaceAll("&", "&&"); }
    void ToUpper();
    // Makes U+0000 the last character.
    void EnsureNulTerminated();

    // A 32-bit byte length and, unless that is 0, a 32-bit character count and the bytes.
    void WriteToStream(CStream& stream) const;
    // Leaves the string empty when the stream fails.
    void ReadFromStream(CStream& stream);

    CUtf8String& operator+=(const CUtf8String& text) {
        Append(text);
        return *this;
    }
    friend CUtf8String operator+(CUtf8String first, const CUtf8String& second) { return first += second; }
    friend bool operator==(const CUtf8String& a, const CUtf8String& b) { return a.View() == b.View(); }

private:
    struct CStrData;

    void AssignWellFormed(std::string_view bytes, size_t length);
    void MakeUnique();

    std::shared_ptr<CStrData> data_;  // null exactly when the string is empty
};

// Lets test failures and logs show the text.
template <class Traits>
std::basic_ostream<char, Traits>& operator<<(std::basic_ostream<char, Traits>& out, const CUtf8String& text) {
    return out << text.View();
}

}  // namespace Welkin

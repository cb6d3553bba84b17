/*
 * Turns a "$$$/key=default" text into the text to show by trying the string table, then the host,
 * then the default. LocalizeString cuts out the key and Resolve runs the steps, storing a fresh
 * result so that the next request for the key stops at the table. Of the three sources, just the
 * default passes through the escape decoder. The table is shared and nothing here locks it, so
 * texts with a key belong to one thread.
 */
#include "welkin/runtime/storage/Localization.h"

#include <algorithm>
#include <optional>
#include <span>

#include "welkin/runtime/base/TextCodecs.h"
#include "welkin/runtime/storage/CStringTable.h"
#include "welkin/runtime/storage/ProcessContext.h"

namespace Welkin {
namespace {

constexpr std::string_view kKeyPrefix = "$$$";

struct Escape {
    char32_t letter;
    const char* text;
};

constexpr Escape kBackslashEscapes[] = {{'"', "\""}, {'\\', "\\"}, {'n', "\n"}, {'r', "\r"}, {'t', "\t"}};

// Case matters: "^N" gives a carriage return and a line feed, "^n" a line feed alone. Digits must
// stay out of the table, or "^0" and "^1" would be consumed before ReplaceParameter can find them.
constexpr Escape kCaretEscapes[] = {
    {'!', "\u00AC"}, {'"', "\""},      {'#', "\u2318"}, {'*', "*"},      {'A', "'"},      {'B', "\u2022"},
    {'C', "\u00A9"}, {'D', "\u00B0"},  {'E', "\u00EA"}, {'F', "/"},      {'I', "\u2206"}, {'L', "\\"},
    {'N', "\r\n"},   {'O', "Control"}, {'P', "Alt"},    {'Q', "?"},      {'R', "\u00AE"}, {'S', "\u2211"},
    {'T', "\u2122"}, {'U', "\""},      {'V', "|"},      {'[', "\u201C"}, {']', "\u201D"}, {'^', "^"},
    {'`', "`"},      {'b', "\b"},      {'e', "\u00E9"}, {'l', "\\"},     {'n', "\n"},     {'o', "control"},
    {'p', "alt"},    {'r', "\r"},      {'t', "\t"},     {'{', "\u2018"}, {'}', "\u2019"},
};

char32_t HexDigitValue(char32_t character) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    // Setting bit 0x20 folds 'A' to 'F' onto 'a' to 'f'; a character that is no hex digit counts
    // as 0.
    const char32_t lowerCase = character | 0x20;
    return lowerCase >= 'a' && lowerCase <= 'f' ? lowerCase - 'a' + 10 : 0;
}

// The four digits after "^+". When the text ends early, its end counts as one more digit 0.
std::string DecodeCodePoint(CUtf8Iterator& position) {
    char32_t value = 0;
    bool more = true;
    for (int digit = 0; digit < 4 && more; ++digit) {
        more = position.HasNext();
        // For "00e9" the value runs 0, 0, 14, then 14 * 16 + 9 = 233, which is U+00E9.
        value = value * 16 + HexDigitValue(position.NextChar());
    }
    return value ? EncodeUtf8Char(value) : std::string();
}

// Consumes what follows a backslash or a caret and returns the text for the whole sequence.
std::string DecodeEscape(char32_t introducer, CUtf8Iterator& position) {
    const char32_t letter = position.NextChar();
    if (introducer == '^' && letter == '+') {
        return DecodeCodePoint(position);
    }
    const auto escapes = introducer == '^' ? std::span<const Escape>(kCaretEscapes) : kBackslashEscapes;
    const auto escape = std::ranges::find(escapes, letter, &Escape::letter);
    return escape != escapes.end() ? escape->text : EncodeUtf8Char(introducer) + EncodeUtf8Char(letter);
}

// Works on its own copy, so a host that declines cannot alter the text whose default is needed
// next.
std::optional<CUtf8String> AskHost(CUtf8String text) {
    ProcessContext* process = GetProcessContext();
    return process && process->LookupLocalizedString(text) ? std::optional(text) : std::nullopt;
}

CUtf8String DefaultTextOf(const CUtf8String& text) {
    CUtf8Iterator equalsSign = text.Begin();
    equalsSign.FindChar('=');
    CUtf8String defaultText = text.SubstringFrom(equalsSign + 1);
    DecodeStringEscapes(defaultText);
    return defaultText;
}

CUtf8String Resolve(std::string_view key, const CUtf8String& text) {
    CStringTable& table = *GetStringTable(true);
    if (const CUtf8String* known = table.Find(key)) {
        return *known;
    }
    const std::optional<CUtf8String> translation = AskHost(text);
    CUtf8String resolved = translation ? *translation : DefaultTextOf(text);
    table.Insert(key, resolved, CStringTable::Existing::Keep);
    return resolved;
}

}  // namespace

void LocalizeString(CUtf8String& text) {
    if (!text.View().starts_with(kKeyPrefix)) {
        return;
    }
    const std::string_view rest = text.View().substr(kKeyPrefix.size());
    // "$$$/Menu/Open=Open" gives the key "/Menu/Open", slash included. The key is a view into
    // `text`, which must stay unchanged until Resolve returns.
    const std::string_view key = rest.substr(0, rest.find('='));
    text = key.empty() ? CUtf8String() : Resolve(key, text);
}

void DecodeStringEscapes(CUtf8String& text) {
    std::string decoded;
    for (CUtf8Iterator position = text.Begin(); position.HasNext();) {
        const char32_t character = position.NextChar();
        // A backslash or caret at the very end has nothing to decode and is copied as it stands.
        const bool startsEscape = (character == '\\' || character == '^') && position.HasNext();
        decoded += startsEscape ? DecodeEscape(character, position) : EncodeUtf8Char(character);
    }
    text = CUtf8String(decoded);
}

void CUtf8String::ReplaceParameter(int index, const CUtf8String& value) {
    // This comes first because the marker is looked for in the resolved text, not in the key form.
    // Just one occurrence is replaced per call.
    LocalizeString(*this);
    const CUtf8String marker = "^" + FromInt(index);
    if (CUtf8Iterator position = Begin(); position.FindString(marker)) {
        Replace(position, marker.Length(), Localized(value));
    }
}

}  // namespace Welkin

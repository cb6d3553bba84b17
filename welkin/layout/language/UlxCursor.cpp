/*
 * Cuts a layout text into tokens from the front. Each attempt first skips white space, then either
 * moves past the token or leaves the position alone and reports failure, so a caller can try one
 * form after another. Names and strings are returned as views, not copies.
 */
#include "welkin/layout/language/UlxCursor.h"

#include <algorithm>

#include "welkin/layout/language/UlxValue.h"

namespace Welkin {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\r\v\f";
constexpr char kQuote = '\'';
constexpr int kMaxDepth = 256;

// Not <cctype>: that follows the locale, which belongs to the host.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || IsDigit(c);
}

}  // namespace

// In blank text the search answers npos; the minimum turns that into the size, so that substr
// yields an empty view instead of throwing.
std::string_view UlxCursor::Ahead() const {
    return rest_.substr(std::min(rest_.find_first_not_of(kWhiteSpace), rest_.size()));
}

std::string_view UlxCursor::TakeWhile(bool (*belongs)(char)) {
    const std::string_view ahead = Ahead();
    const std::string_view token(ahead.begin(), std::ranges::find_if_not(ahead, belongs));
    if (!token.empty()) {
        rest_ = ahead.substr(token.size());
    }
    return token;
}

// The call that raises the depth to 257 throws, with the counter already raised.
void UlxCursor::Descend() {
    if (++depth_ > kMaxDepth) {
        ThrowUlxSyntaxError();
    }
}

// Compares a bare prefix without looking for the end of a word: taking "in" also succeeds on
// "inset".
bool UlxCursor::Take(std::string_view token) {
    const std::string_view ahead = Ahead();
    if (!ahead.starts_with(token)) {
        return false;
    }
    rest_ = ahead.substr(token.size());
    return true;
}

std::optional<std::string_view> UlxCursor::TakeIdentifier() {
    const std::string_view ahead = Ahead();
    if (ahead.empty() || IsDigit(ahead.front()) || !IsNameCharacter(ahead.front())) {
        return std::nullopt;
    }
    return TakeWhile(IsNameCharacter);
}

std::optional<int32_t> UlxCursor::TakeNumber() {
    const std::string_view digits = TakeWhile(IsDigit);
    if (digits.empty()) {
        return std::nullopt;
    }
    // Unsigned, so that too many digits wrap instead of overflowing: 4294967297 gives 1. A sign is
    // not part of the number.
    uint32_t value = 0;
    for (const char digit : digits) {
        value = value * 10 + static_cast<uint32_t>(digit - '0');
    }
    return static_cast<int32_t>(value);
}

std::optional<std::string_view> UlxCursor::TakeString() {
    const std::string_view ahead = Ahead();
    // There is no escape for a quote. For 'Done' the closing quote is at 5, so four characters are
    // returned; an unclosed string takes nothing.
    const size_t close = ahead.starts_with(kQuote) ? ahead.find(kQuote, 1) : std::string_view::npos;
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    rest_ = ahead.substr(close + 1);
    return ahead.substr(1, close - 1);
}

bool UlxCursor::NextIsOneOf(std::string_view characters) const {
    return !AtEnd() && characters.find(Ahead().front()) != std::string_view::npos;
}

void ThrowUlxSyntaxError() {
    ThrowUlxError("*definition == 0");
}

}  // namespace Welkin

// The one kind of value that the Ulx layout language computes with, and the language's errors.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Welkin {

// The integer of an unknown name, of a string, and of any arithmetic on either.
inline constexpr int32_t kUlxUndefined = std::numeric_limits<int32_t>::min();

// A number carries the empty text; a string carries the undefined integer.
struct UlxValue {
    int32_t integer = kUlxUndefined;
    std::string text;

    // A literal of exactly four bytes also serves as a four-character code, first byte most significant.
    static UlxValue FromLiteral(std::string_view literal);

    [[nodiscard]] std::optional<int32_t> DefinedInteger() const;

    bool operator==(const UlxValue&) const = default;
};

// Throws the std::logic_error "Warning! (<condition>)", the form of every error of the language.
[[noreturn]] void ThrowUlxError(std::string_view condition);

}  // namespace Welkin

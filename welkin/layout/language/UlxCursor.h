// A position in a layout text, and the recognition of the language's tokens at it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Welkin {

// Every Take skips white space, and moves the cursor only when its token is there.
class UlxCursor {
public:
    // The text must outlive the cursor and the tokens taken from it.
    explicit UlxCursor(std::string_view text) : rest_(text) {}

    // Punctuation or a keyword; no word boundary is needed after it.
    bool Take(std::string_view token);
    std::optional<std::string_view> TakeIdentifier();
    // Decimal digits, wrapping at 32 bits.
    std::optional<int32_t> TakeNumber();
    // The bytes between two single quotes; there are no escapes.
    std::optional<std::string_view> TakeString();

    [[nodiscard]] bool NextIsOneOf(std::string_view characters) const;
    [[nodiscard]] bool AtEnd() const { return Ahead().empty(); }

    // Runs `parse`, whose result tests as a boolean, and goes back to where it began if that fails. All recursion
    // of the parser passes through here, so a text nested deeply enough to endanger the stack is refused here too.
    template <class Parse>
    auto Attempt(Parse parse) {
        const UlxCursor start = *this;
        Descend();
        auto result = parse();
        depth_ = start.depth_;
        if (!result) {
            rest_ = start.rest_;
        }
        return result;
    }

private:
    [[nodiscard]] std::string_view Ahead() const;
    std::string_view TakeWhile(bool (*belongs)(char));
    void Descend();

    std::string_view rest_;
    int depth_ = 0;
};

// The error of every text that does not parse to its end.
[[noreturn]] void ThrowUlxSyntaxError();

}  // namespace Welkin

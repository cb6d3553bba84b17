#include "welkin/layout/language/UlxValue.h"

#include <stdexcept>

namespace Welkin {

UlxValue UlxValue::FromLiteral(std::string_view literal) {
    if (literal.size() != sizeof(uint32_t)) {
        return {kUlxUndefined, std::string(literal)};
    }
    uint32_t code = 0;
    for (const char byte : literal) {
        code = code << 8 | static_cast<unsigned char>(byte);
    }
    return {static_cast<int32_t>(code), std::string(literal)};
}

std::optional<int32_t> UlxValue::DefinedInteger() const {
    if (integer == kUlxUndefined) {
        return std::nullopt;
    }
    return integer;
}

void ThrowUlxError(std::string_view condition) {
    throw std::logic_error("Warning! (" + std::string(condition) + ")");
}

}  // namespace Welkin

// Evaluates the arithmetic that a user may enter in a number field. Reentrant, and independent of the locale.
//
// It knows decimal numbers with exponents, + - * / ^, parentheses, signs, sin cos tan cot csc sec, the constants e, pi
// and tau, and the postfix operators % and x, which scale by a reference value. There is no implicit multiplication.
// A sign binds tighter than a power, and a function looser: -2^2 is 4, and sin(30)^2 is sin(900).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Welkin {

enum class ExpressionStatus : std::uint32_t { kSuccess, kSyntaxError, kEvaluationError };

enum class ExpressionSyntaxError : std::uint32_t {
    kNone,
    kNoValue,
    kUnbalancedParentheses,
    kUnrecognized,  // Also when more than one value is left.
};

enum class ExpressionEvaluationError : std::uint32_t {
    kNone,
    kDivisionByZero,
    kNoReference,
    kMissingOperand,
    kComplexPower,  // Of a negative base to a fractional exponent.
    kNotAnOperator,
};

enum class AngleUnit { kRadians, kDegrees };

struct NumberExpressionResult {
    ExpressionStatus status = ExpressionStatus::kSuccess;
    double value = 0.0;  // May be infinite or not a number.
    std::string text{};  // In lower case and with single spaces; empty when the count of values is wrong.
    ExpressionSyntaxError syntaxError = ExpressionSyntaxError::kNone;
    ExpressionEvaluationError evaluationError = ExpressionEvaluationError::kNone;
    // The bytes of `text` at which it failed.
    std::size_t position = std::string::npos;
    std::size_t length = 0;
};

[[nodiscard]] NumberExpressionResult EvaluateNumberExpression(std::string_view text, AngleUnit angles,
                                                              std::optional<double> reference = {});

}  // namespace Welkin

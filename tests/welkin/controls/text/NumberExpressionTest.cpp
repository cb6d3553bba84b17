/*
 * Checks the evaluator behind number fields without opening a window. One table pairs expressions
 * with their values, which fixes precedence, number formats and extreme inputs. The other pairs
 * faulty texts with the kind of error and the place it is reported at.
 */
#include "welkin/controls/text/NumberExpression.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace Welkin {
namespace {

// Angles are in degrees and no reference value is passed, so a percentage fails here.
NumberExpressionResult Evaluate(std::string_view text) {
    return EvaluateNumberExpression(text, AngleUnit::kDegrees);
}

TEST(NumberExpression, FollowsThePrecedenceOfItsOperators) {
    // The evaluator's sine of 30 degrees is not exactly 0.5. EXPECT_DOUBLE_EQ allows a few units
    // in the last place, so 0.5 would not match.
    constexpr double kSine30 = 0.4999999964874112;
    // Some rules are unusual. The sign binds before the power, so -2^2 is 4. Powers group from the
    // right, so 2^3^2 is 2^9. A power after a function's argument belongs to the argument, so
    // csc(5)^2 is csc(25). Overflow to infinity still counts as success, and the 10000 nested
    // parentheses must not exhaust the evaluator.
    const std::pair<std::string, double> cases[] = {
        {"2+3*4", 14},
        {" (2 +\t3) * 4 ", 20},
        {"8-2-1", 5},
        {"2^3^2", 512},
        {"-2^2", 4},
        {"2^-1", 0.5},
        {"2*PI-1", 2 * std::numbers::pi - 1},
        {"tau/e", 2 * std::numbers::pi / std::numbers::e},
        {"1E3+.5+5.+2.e-1", 1005.7},
        {"sin 30 + 1", 1 + kSine30},
        {"csc(5)^2", Evaluate("1/sin(25)").value},
        {"-sin(30)", -kSine30},
        {"2+-sin(30)", 2 - kSine30},
        {"3*2^cos(0)", 6},
        {"1e-999", 0},
        {"0." + std::string(10000, '0') + "1", 0},
        {std::string(10000, '9'), std::numeric_limits<double>::infinity()},
        {std::string(10000, '(') + "1" + std::string(10000, ')'), 1},
    };
    for (const auto& [text, value] : cases) {
        const NumberExpressionResult result = Evaluate(text);
        EXPECT_EQ(result.status, ExpressionStatus::kSuccess) << text;
        EXPECT_DOUBLE_EQ(result.value, value) << text;
    }
    // With 8 as the reference, 50% is 4, 2x is 16 and the cosine of pi radians is -1, which makes
    // 19.
    EXPECT_EQ(EvaluateNumberExpression("50% + 2x + cos pi", AngleUnit::kRadians, 8).value, 19);
}

TEST(NumberExpression, SaysWhatIsWrongAndWhere) {
    using Syntax = ExpressionSyntaxError;
    using Evaluation = ExpressionEvaluationError;
    // Syntax is judged before anything is computed, so the unknown word is reported although 1/0
    // stands before it. A run of spaces counts as one in the position: "abc" starts at offset 8 of
    // the text but is reported at 6. In "10/0" position 2 is the slash.
    const struct {
        const char* text;
        Syntax syntax;
        Evaluation evaluation;
        std::size_t position, length;
    } cases[] = {
        {"", Syntax::kNoValue, {}, 0, 0},
        {"()", Syntax::kNoValue, {}, 0, 0},
        {"(1", Syntax::kUnbalancedParentheses, {}, 0, 0},
        {"1)", Syntax::kUnbalancedParentheses, {}, 1, 0},
        {"2pi", Syntax::kUnrecognized, {}, 0, 0},
        {"2e", Syntax::kUnrecognized, {}, 0, 0},
        {"1.5.2", Syntax::kUnrecognized, {}, 0, 0},
        {"1/0+5   abc+1", Syntax::kUnrecognized, {}, 6, 3},
        {".", Syntax::kUnrecognized, {}, 0, 1},
        {"10/0", {}, Evaluation::kDivisionByZero, 2, 1},
        {"(1/0)", {}, Evaluation::kDivisionByZero, 4, 1},
        {"50%", {}, Evaluation::kNoReference, 2, 1},
        {"2+", {}, Evaluation::kMissingOperand, 1, 1},
        {"(-8)^0.5", {}, Evaluation::kComplexPower, 4, 1},
    };
    for (const auto& expected : cases) {
        const NumberExpressionResult result = Evaluate(expected.text);
        // The expected status follows from the row: a row that names a syntax error expects that
        // status, and the others expect an evaluation error.
        const ExpressionStatus status =
            expected.syntax != Syntax::kNone ? ExpressionStatus::kSyntaxError : ExpressionStatus::kEvaluationError;
        EXPECT_EQ(std::tuple(result.status, result.syntaxError, result.evaluationError, result.position, result.length),
                  std::tuple(status, expected.syntax, expected.evaluation, expected.position, expected.length))
            << expected.text;
    }
}

}  // namespace
}  // namespace Welkin

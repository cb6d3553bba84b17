/*
 * Evaluates expressions by recursive descent as they are recognised, so no tree is built. The
 * binary levels share ParseLevel and differ only in the BinaryLevel they hand it; each takes its
 * operands from the next tighter level, down to ParseUlxPrimary, whose parentheses lead back to a
 * looser one. Forms of several tokens run inside Attempt, so a failed form returns the cursor for
 * the next to try. Attempt restores nothing but the cursor: definitions and provider calls made on
 * the way stay made.
 */
#include "welkin/layout/language/UlxExpressions.h"

#include <algorithm>
#include <span>
#include <utility>

namespace Welkin {
namespace {

using Result = std::optional<int32_t>;
using Level = Result (*)(CExpressionScope&, UlxCursor&);

constexpr int32_t kLargestSetMember = 31;

// Operands are widened, so no operation overflows before its result is wrapped to 32 bits.
struct BinaryOperator {
    std::string_view token;
    int64_t (*apply)(int64_t, int64_t);
};

template <class Operation>
int64_t Apply(int64_t left, int64_t right) {
    return Operation{}(left, right);
}

// A zero divisor is caught first, since integer division by zero has undefined behaviour in C++.
// The marker fits in 32 bits, so the later cast keeps it.
template <class Operation>
int64_t ApplyDivision(int64_t left, int64_t right) {
    return right == 0 ? kUlxUndefined : Operation{}(left, right);
}

constexpr BinaryOperator kOr[] = {{"||", Apply<std::logical_or<>>}};
constexpr BinaryOperator kAnd[] = {{"&&", Apply<std::logical_and<>>}};
// The order matters. Take needs no boundary after a token, so with "<" tried first, the text "<=
// 4" would lose its "<" and the operand would fail at "=".
constexpr BinaryOperator kRelational[] = {{"<=", Apply<std::less_equal<>>},
                                          {"<", Apply<std::less<>>},
                                          {">=", Apply<std::greater_equal<>>},
                                          {">", Apply<std::greater<>>}};
constexpr BinaryOperator kEquality[] = {{"==", Apply<std::equal_to<>>}, {"!=", Apply<std::not_equal_to<>>}};
constexpr BinaryOperator kAdditive[] = {{"+", Apply<std::plus<>>}, {"-", Apply<std::minus<>>}};
constexpr BinaryOperator kMultiplicative[] = {
    {"*", Apply<std::multiplies<>>}, {"/", ApplyDivision<std::divides<>>}, {"%", ApplyDivision<std::modulus<>>}};

// What sets one binary level apart: its operators in the order they are tried, and the parser of
// the next tighter level.
struct BinaryLevel {
    std::span<const BinaryOperator> operators;
    Level operand;
    int32_t ifUndefined = 0;  // the result when either operand is undefined
    bool chains = true;
};

// An operator of the level with its right operand, applied to `left`.
Result ParseOperation(const BinaryLevel& level, int32_t left, CExpressionScope& scope, UlxCursor& cursor) {
    return cursor.Attempt([&]() -> Result {
        // The search also consumes: find_if stops at the first operator that Take accepts, so one
        // token at most is taken. If no operand follows, Attempt gives the operator back too, and
        // "3 + ;" ends as 3 with the cursor before the plus.
        const auto found =
            std::ranges::find_if(level.operators, [&](const BinaryOperator& op) { return cursor.Take(op.token); });
        const Result right = found == level.operators.end() ? std::nullopt : level.operand(scope, cursor);
        if (!right) {
            return std::nullopt;
        }
        // Tested before the operation, so the marker does not enter it as a number. At the logical
        // levels an undefined operand therefore wins over a true one: undefined || 1 is 0.
        if (left == kUlxUndefined || *right == kUlxUndefined) {
            return level.ifUndefined;
        }
        // 2147483647 + 1 is 2147483648 in 64 bits and becomes -2147483648 here.
        return static_cast<int32_t>(found->apply(left, *right));
    });
}

// Folds from the left: 10 - 4 - 3 becomes 6, then 3. The right operand is evaluated whatever the
// left one is, so && and || do not short-circuit and a call on their right still runs. A lone
// operand passes through unchanged, undefined or not.
Result ParseLevel(const BinaryLevel& level, CExpressionScope& scope, UlxCursor& cursor) {
    Result value = level.operand(scope, cursor);
    while (const Result next = value ? ParseOperation(level, *value, scope, cursor) : std::nullopt) {
        value = next;
        // 1 < 2 < 3 stops after the first comparison and leaves "< 3" at the cursor.
        if (!level.chains) {
            break;
        }
    }
    return value;
}

// keyword "(" additive { "," additive } ")", whose value is `evaluate` of the arguments; that may refuse their count.
template <class Evaluate>
Result ParseBuiltIn(std::string_view keyword, CExpressionScope& scope, UlxCursor& cursor, Evaluate evaluate) {
    return cursor.Attempt([&]() -> Result {
        // Take also accepts a keyword at the front of a longer name, so the bracket tells them
        // apart: in "minimum" the "min" is taken, "(" is missing, and Attempt goes back.
        if (!cursor.Take(keyword) || !cursor.Take("(")) {
            return std::nullopt;
        }
        const std::vector<int32_t> arguments = ParseUlxAdditiveList(scope, cursor);
        // Refusing an empty list here lets `evaluate` read the first argument without a check.
        if (arguments.empty() || !cursor.Take(")")) {
            return std::nullopt;
        }
        return evaluate(std::span(arguments));
    });
}

Result ParseNumber(CExpressionScope&, UlxCursor& cursor) {
    return cursor.TakeNumber();
}

// Accepts a name whatever follows it, so it must be tried after the forms that begin with one. An
// unknown name does not fail the parse: it counts as undefined, and the scope is told the name.
Result ParseVariable(CExpressionScope& scope, UlxCursor& cursor) {
    const auto name = cursor.TakeIdentifier();
    if (!name) {
        return std::nullopt;
    }
    if (const UlxValue* variable = LookupUlxVariable(scope, *name)) {
        return variable->integer;
    }
    scope.SetLastMissingName(*name);
    return kUlxUndefined;
}

Result ParseParenthesised(CExpressionScope& scope, UlxCursor& cursor) {
    return cursor.Attempt([&]() -> Result {
        // Values and argument lists start at the additive level, so a comparison gets into them
        // only through parentheses, and only with the logic syntax: (3 < 5) * 4 is then 4.
        const Level inner = scope.GetSyntax().logic ? ParseUlxOr : ParseUlxAdditive;
        const Result value = cursor.Take("(") ? inner(scope, cursor) : std::nullopt;
        return value && cursor.Take(")") ? value : std::nullopt;
    });
}

// Hands on the whole variable, where arithmetic would keep just its integer. In "a + 1;" no
// terminator follows the name, so the cursor goes back and the name is read again as an operand.
std::optional<UlxValue> ParseLoneName(const CExpressionScope& scope, UlxCursor& cursor, std::string_view terminators) {
    return cursor.Attempt([&]() -> std::optional<UlxValue> {
        const auto name = cursor.TakeIdentifier();
        if (!name || !cursor.NextIsOneOf(terminators)) {
            return std::nullopt;
        }
        const UlxValue* variable = LookupUlxVariable(scope, *name);
        // Unlike a name inside a longer expression, an unknown lone name is an error, and the
        // exception skips the remaining alternatives.
        if (!variable) {
            ThrowUlxError("variable != NULL");
        }
        return *variable;
    });
}

// On failure the cursor stays where it stopped; the enclosing list puts it back. A value is
// defined before the next one is parsed, so in (a: 4, b: a + 1) b becomes 5.
bool ParseNamedArgument(CExpressionScope& arguments, UlxCursor& cursor) {
    const auto name = cursor.TakeIdentifier();
    auto value = name && cursor.Take(":") ? ParseUlxValue(arguments, cursor, ",)") : std::nullopt;
    if (value) {
        DefineUlxVariable(arguments, *name, std::move(*value));
    }
    return value.has_value();
}

}  // namespace

std::optional<UlxValue> ParseUlxValue(CExpressionScope& scope, UlxCursor& cursor, std::string_view terminators) {
    // Goes first because the additive parser would accept the name as well and lose its text.
    if (auto value = ParseLoneName(scope, cursor, terminators)) {
        return value;
    }
    if (const auto literal = cursor.TakeString()) {
        return UlxValue::FromLiteral(*literal);
    }
    if (const Result number = ParseUlxAdditive(scope, cursor)) {
        return UlxValue{*number, {}};
    }
    return std::nullopt;
}

bool ParseUlxNamedArgumentList(CExpressionScope& arguments, UlxCursor& cursor) {
    return cursor.Attempt([&] {
        if (!cursor.Take("(")) {
            return false;
        }
        if (cursor.Take(")")) {
            return true;
        }
        do {
            // A comma commits to another argument, so (a: 1,) is refused.
            if (!ParseNamedArgument(arguments, cursor)) {
                return false;
            }
        } while (cursor.Take(","));
        return cursor.Take(")");
    });
}

std::vector<int32_t> ParseUlxAdditiveList(CExpressionScope& scope, UlxCursor& cursor) {
    std::vector<int32_t> values;
    const auto parseNext = [&] {
        // The comma and its expression form one attempt. In step(0, 10, &a) no expression starts
        // at "&", so the comma before it is given back for ParseDistribution to read.
        return values.empty() || cursor.Take(",") ? ParseUlxAdditive(scope, cursor) : std::nullopt;
    };
    // This tests for presence, so a parsed 0 does not end the list.
    while (const Result value = cursor.Attempt(parseNext)) {
        values.push_back(*value);
    }
    return values;
}

Result ParseUlxOr(CExpressionScope& scope, UlxCursor& cursor) {
    return ParseLevel({.operators = kOr, .operand = ParseUlxAnd}, scope, cursor);
}

Result ParseUlxAnd(CExpressionScope& scope, UlxCursor& cursor) {
    return ParseLevel({.operators = kAnd, .operand = ParseUlxRelational}, scope, cursor);
}

// Equality binds tighter than the relational operators, the reverse of C: 0 < 2 == 2 is 0 < (2 ==
// 2), which gives 1.
Result ParseUlxRelational(CExpressionScope& scope, UlxCursor& cursor) {
    return ParseLevel({.operators = kRelational, .operand = ParseUlxEquality, .chains = false}, scope, cursor);
}

Result ParseUlxEquality(CExpressionScope& scope, UlxCursor& cursor) {
    return ParseLevel({.operators = kEquality, .operand = ParseUlxAdditive, .chains = false}, scope, cursor);
}

Result ParseUlxAdditive(CExpressionScope& scope, UlxCursor& cursor) {
    return ParseLevel({.operators = kAdditive, .operand = ParseUlxMultiplicative, .ifUndefined = kUlxUndefined}, scope,
                      cursor);
}

Result ParseUlxMultiplicative(CExpressionScope& scope, UlxCursor& cursor) {
    return ParseLevel({.operators = kMultiplicative, .operand = ParseUlxUnary, .ifUndefined = kUlxUndefined}, scope,
                      cursor);
}

Result ParseUlxUnary(CExpressionScope& scope, UlxCursor& cursor) {
    return cursor.Attempt([&]() -> Result {
        if (cursor.Take("+")) {
            return ParseUlxUnary(scope, cursor);
        }
        if (cursor.Take("-")) {
            // The undefined value wraps to itself.
            const Result operand = ParseUlxUnary(scope, cursor);
            return operand ? Result(static_cast<int32_t>(-int64_t{*operand})) : std::nullopt;
        }
        if (scope.GetSyntax().logic && cursor.Take("!")) {
            const Result operand = ParseUlxUnary(scope, cursor);
            // The undefined value is not zero, so its negation is 0.
            return operand ? Result(*operand == 0) : std::nullopt;
        }
        return ParseUlxPrimary(scope, cursor);
    });
}

Result ParseUlxPrimary(CExpressionScope& scope, UlxCursor& cursor) {
    // The order decides what a name means. ParseVariable would take the "min" of "min(1, 2)" and
    // strand the bracket, so built-ins and calls precede it. A built-in that refuses its arguments
    // leaves the text to the later forms.
    for (const Level form :
         {ParseNumber, ParseUlxMinMax, ParseUlxDim, ParseUlxIn, ParseUlxCall, ParseVariable, ParseParenthesised}) {
        if (const Result value = form(scope, cursor)) {
            return value;
        }
    }
    return std::nullopt;
}

Result ParseUlxMinMax(CExpressionScope& scope, UlxCursor& cursor) {
    const auto parse = [&](std::string_view keyword, auto order) {
        return ParseBuiltIn(keyword, scope, cursor, [&](std::span<const int32_t> arguments) {
            // With std::greater as the order, the "smallest" of 3 and 7 is 7, which is how max is
            // made.
            return arguments.size() >= 2 ? Result(std::ranges::min(arguments, order)) : std::nullopt;
        });
    };
    const Result smallest = parse("min", std::less<>());
    return smallest ? smallest : parse("max", std::greater<>());
}

Result ParseUlxDim(CExpressionScope& scope, UlxCursor& cursor) {
    return ParseBuiltIn("dim", scope, cursor, [](std::span<const int32_t> arguments) -> Result {
        if (arguments.size() != 2) {
            return std::nullopt;
        }
        // dim(10, 4) is 6 and dim(4, 10) is 0.
        return static_cast<int32_t>(std::max<int64_t>(int64_t{arguments[0]} - arguments[1], 0));
    });
}

Result ParseUlxIn(CExpressionScope& scope, UlxCursor& cursor) {
    // Without this syntax, "in" is left to be read as a call or a variable.
    if (!scope.GetSyntax().in) {
        return std::nullopt;
    }
    return ParseBuiltIn("in", scope, cursor, [](std::span<const int32_t> arguments) -> Result {
        const int32_t sought = arguments.front();
        // in(3, 1, 3) is 1. in(40, 40) is 0, as 40 is out of range, and in(3) is 0 because its set
        // is empty.
        return sought >= 0 && sought <= kLargestSetMember && std::ranges::count(arguments.subspan(1), sought) > 0;
    });
}

Result ParseUlxCall(CExpressionScope& scope, UlxCursor& cursor) {
    if (!scope.GetProvider()) {
        return std::nullopt;
    }
    return cursor.Attempt([&]() -> Result {
        // A scope of its own keeps the argument names out of the caller's, also when the list
        // fails halfway.
        CExpressionScope arguments(&scope);
        const auto name = cursor.TakeIdentifier();
        if (!name || !ParseUlxNamedArgumentList(arguments, cursor)) {
            return std::nullopt;
        }
        return scope.GetProvider()->Call(*name, arguments);
    });
}

}  // namespace Welkin

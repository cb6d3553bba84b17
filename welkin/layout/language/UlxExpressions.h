// The values and expressions of the layout language, evaluated as they are recognised.
//
// Every function either answers what it parsed, with the cursor moved past it, or answers nothing and leaves the
// cursor where it was. Arithmetic wraps at 32 bits; an undefined operand or a zero divisor makes it undefined.
// Comparisons and binary logic on an undefined operand give 0.
#pragma once

#include <vector>

#include "welkin/layout/language/CExpressionScope.h"
#include "welkin/layout/language/UlxCursor.h"

namespace Welkin {

// A lone name before one of `terminators` (which must be known, and passes on its text too), a string, or an
// additive expression.
std::optional<UlxValue> ParseUlxValue(CExpressionScope& scope, UlxCursor& cursor, std::string_view terminators);

// "(" [ name ":" value { "," name ":" value } ] ")", evaluated in and defined into `arguments` from left to right.
bool ParseUlxNamedArgumentList(CExpressionScope& arguments, UlxCursor& cursor);

// additive { "," additive }. Stops before a comma that no expression follows.
std::vector<int32_t> ParseUlxAdditiveList(CExpressionScope& scope, UlxCursor& cursor);

// The levels, loosest first. The relational and equality levels take one comparison each, not a chain.
std::optional<int32_t> ParseUlxOr(CExpressionScope& scope, UlxCursor& cursor);
std::optional<int32_t> ParseUlxAnd(CExpressionScope& scope, UlxCursor& cursor);
std::optional<int32_t> ParseUlxRelational(CExpressionScope& scope, UlxCursor& cursor);
std::optional<int32_t> ParseUlxEquality(CExpressionScope& scope, UlxCursor& cursor);
std::optional<int32_t> ParseUlxAdditive(CExpressionScope& scope, UlxCursor& cursor);
std::optional<int32_t> ParseUlxMultiplicative(CExpressionScope& scope, UlxCursor& cursor);
std::optional<int32_t> ParseUlxUnary(CExpressionScope& scope, UlxCursor& cursor);
std::optional<int32_t> ParseUlxPrimary(CExpressionScope& scope, UlxCursor& cursor);

// min(a, b, ...) and max(a, b, ...). Here and in dim, the undefined value is simply the smallest integer.
std::optional<int32_t> ParseUlxMinMax(CExpressionScope& scope, UlxCursor& cursor);
// dim(a, b): a - b, but at least 0.
std::optional<int32_t> ParseUlxDim(CExpressionScope& scope, UlxCursor& cursor);
// in(x, a, b, ...): whether x is in the set, which can hold only 0 to 31.
std::optional<int32_t> ParseUlxIn(CExpressionScope& scope, UlxCursor& cursor);
// name(argument: value, ...), where the scope has a function provider.
std::optional<int32_t> ParseUlxCall(CExpressionScope& scope, UlxCursor& cursor);

}  // namespace Welkin

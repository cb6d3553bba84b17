/*
 * Checks the conversion between numbers and UTF-8 text in both directions. Tables of cases cover
 * rounding and parsing, and a last test swaps the decimal separator to show which functions follow
 * the user's locale and which keep to the point.
 */
#include "welkin/runtime/base/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "welkin/runtime/base/ScopeExit.h"

namespace Welkin {
namespace {

TEST(NumberText, FormatsWithHalvesAwayFromZero) {
    using enum NumberStyle;
    const struct {
        double value;
        int decimals;
        NumberStyle style;
        const char* expected;
    } cases[] = {
        {2.5, 0, Fixed, "3"},      {-2.5, 0, Fixed, "-3"},   {0.125, 2, Fixed, "0.13"},
        {7, 2, Fixed, "7.00"},     {-0.04, 1, Fixed, "0.0"}, {0.1, 3, General, "0.1"},
        {1.26, 1, General, "1.3"}, {100, 2, General, "100"}, {1e15, 0, General, "1e+15"},
    };
    for (const auto& [value, decimals, style, expected] : cases) {
        EXPECT_EQ(CUtf8String::FromDouble(value, decimals, style), expected);
    }
    // The longest fixed text: 309 digits before the point, plus sign and decimals. It must come
    // through whole to parse back to the same value.
    EXPECT_EQ(CUtf8String::FromDouble(-DBL_MAX, 2, Fixed).ToDouble(), -DBL_MAX);
}

TEST(NumberText, ParsesTheLeadingNumber) {
    const std::pair<const char*, double> doubles[] = {{" +1.5px", 1.5}, {"-.5e1", -5},         {"１２", 12}, {"px", 0},
                                                      {"", 0},          {"-1e999", -INFINITY}, {"1e-999", 0}};
    for (const auto& [text, expected] : doubles) {
        EXPECT_EQ(CUtf8String(text).ToDouble(), expected) << text;
    }
    // ToInt counts a character that is no digit as a zero digit, so "1x2" runs 1, 10, 102.
    // Overflow wraps at 32 bits: 4294967297 is 2^32 + 1 and gives 1.
    const std::pair<const char*, int32_t> integers[] = {{"-42", -42}, {"+7", 7},    {"", 0},
                                                        {"-", 0},     {"1x2", 102}, {"4294967297", 1}};
    for (const auto& [text, expected] : integers) {
        EXPECT_EQ(CUtf8String(text).ToInt(), expected) << text;
    }
}

TEST(NumberText, FollowsTheUsersDecimalSeparator) {
    // Writes into the separators that the conversions below read, so the comma holds for the whole
    // test.
    const ScopedValue comma(GetLocaleSeparators().decimal, ',');
    EXPECT_EQ(CUtf8String::FromDoubleLocalized(1.5, 1, NumberStyle::Fixed), "1,5");
    EXPECT_EQ(CUtf8String::FromDouble(1.5, 1, NumberStyle::Fixed), "1.5");
    EXPECT_EQ(CUtf8String("1,5").ToDouble(), 1.5);

    CUtf8String expression = "１,５+2,25";
    // Works in place on a whole expression: full-width digits become ASCII and commas become
    // points, while the operator stays.
    NormalizeNumberText(expression);
    EXPECT_EQ(expression, "1.5+2.25");
}

}  // namespace
}  // namespace Welkin

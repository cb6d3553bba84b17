/*
 * Feeds layout texts to the parser and checks the values, scopes and errors that result. Most
 * tests run a whole text through RecordingGenerator and read the variables its views ended up
 * with; the last two call the additive parser directly on a cursor and a scope. Errors arrive as
 * std::logic_error with the failed condition in the message, and a faulty text must throw before a
 * view is created.
 */
#include "welkin/layout/language/UlxParser.h"

#include <gmock/gmock.h>

#include <random>

#include "tests/welkin/layout/language/RecordingGenerator.h"
#include "welkin/layout/language/UlxExpressions.h"

namespace Welkin {
namespace {

using testing::Each;
using testing::ElementsAre;
using Testing::RecordingGenerator;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

constexpr const char* kSyntaxError = "Warning! (*definition == 0)";

UlxValue Evaluate(const std::string& value) {
    RecordingGenerator layout;
    // The value goes through x into an argument of V, since only a created view's variables can be
    // read back. The first three names begin with min, in and dim, to show that a function's name
    // at the start of a longer name is not taken for a call.
    layout.Run("minimum_width = 8; in_gap = 2; dimension = 'wide'; x = " + value + "; V(result: x);");
    return layout.Variable("V", "result");
}

TEST(UlxParser, EvaluatesExpressions) {
    // Arithmetic wraps at 32 bits: 65536 * 65537 is 2^32 + 65536, which leaves 65536. The
    // undefined value is itself the integer that 2147483647 + 1 wraps to, so max(3, missing) is 3,
    // and dim(1, missing) wraps to -2147483647. In the sum of comparisons each operator has its
    // own power of two, so 5 names the two that held, <= and >=.
    const std::pair<const char*, int32_t> cases[] = {
        {"2 + 3 * 4 - 10 - 1", 3},
        {"(2 + 3) * -4", -20},
        {"-7 / 2", -3},
        {"-7 % 3", -1},
        {"- - +5", 5},
        {"(2 < 3) + (4 == 4)", 2},
        {"(3 <= 3) + 2 * (3 > 3) + 4 * (3 >= 3) + 8 * (3 != 3) + 16 * (3 < 3)", 5},
        {"(1 == 2 < 3)", 1},
        {"(1 || 0 && 0)", 1},
        {"(7)", 7},
        {"(7 && 2)", 1},
        {"!0 + !5 + !missing", 1},
        {"2147483647 + 1", kUlxUndefined},
        {"2147483647 + 2", -2147483647},
        {"65536 * 65537", 65536},
        {"4294967297", 1},
        {"missing + 1", kUlxUndefined},
        {"0 * missing", kUlxUndefined},
        {"-missing", kUlxUndefined},
        {"missing / -1", kUlxUndefined},
        {"1 / 0", kUlxUndefined},
        {"1 % 0", kUlxUndefined},
        {"(missing < 1) + (missing != 1) + (missing || 1)", 0},
        {"min(5, 3, 7) + max (1, 20)", 23},
        {"min(3, missing, 7)", kUlxUndefined},
        {"max(3, missing)", 3},
        {"dim(5, 3) * 10 + dim(3, 5)", 20},
        {"dim(1, missing)", -2147483647},
        {"in(3, 1, 3, 5)", 1},
        {"in(40, 40) + in(-1, -1) + in(2, 1) + in(2)", 0},
        {"minimum_width * in_gap", 16},
        {"dimension + 0", 0x77696465},
        {"\t\v\f\r\n true + align_right", 6},
    };
    for (const auto& [text, expected] : cases) {
        // The empty text matters too: a computed result is a bare number, even when an operand was
        // a string.
        EXPECT_EQ(Evaluate(text), (UlxValue{expected, ""})) << text;
    }
}

TEST(UlxParser, StringsPassWholeThroughLoneNames) {
    EXPECT_EQ(Evaluate("dimension "), (UlxValue{0x77696465, "wide"}));
    // Four characters also make an integer, first character highest: 0x54696666 for this one.
    EXPECT_EQ(Evaluate("'Tiff'"), (UlxValue{1'416'193'638, "Tiff"}));
    // Bytes above 0x7F must count as unsigned, or their sign bits would spill into the higher
    // bytes.
    EXPECT_EQ(Evaluate("'a\xFF\x80z'").integer, 0x61FF807A);
    // Texts of other lengths have no integer. The backslash is an ordinary character of the
    // language and does not escape the closing quote.
    EXPECT_EQ(Evaluate("'16.000;\n\\'"), (UlxValue{kUlxUndefined, "16.000;\n\\"}));
    EXPECT_EQ(Evaluate("''"), UlxValue{});
}

TEST(UlxParser, StepAndAlignCentersDefineTheirNames) {
    RecordingGenerator layout;
    // The steps run 10, 10 + 25, 35 + 25. For the centers, the larger size 20 starts at 4 and has
    // its middle at 14, so the size 10 starts at 14 - 5 = 9. The assignment to step shows that a
    // function's name can still be a variable.
    layout.Run("Top() { step(10, 25, &a, &b, &c); align_centers(4, 10, 20, &d, &e); step = 1; V(); }");
    std::vector<int32_t> values;
    for (const char* name : {"a", "b", "c", "d", "e", "step"}) {
        values.push_back(layout.Integer("V", name));
    }
    EXPECT_THAT(values, ElementsAre(10, 35, 60, 9, 4, 1));
}

TEST(UlxParser, FaultyTextsThrowBeforeAnyViewIsCreated) {
    // A missing name is an error only when it stands alone; inside a calculation it gives the
    // undefined value. The second text fails because a view's arguments are not visible in its
    // body, and the next two because a text must hold exactly one outermost view.
    const std::pair<std::string, const char*> cases[] = {
        {"V(); x = missing;", "Warning! (variable != NULL)"},
        {"V(a: 1) { W(b: a); }", "Warning! (variable != NULL)"},
        {"V(); W();", "Warning! (viewProxyList->size() == 1)"},
        {" x = 1; ", "Warning! (viewProxyList->size() == 1)"},
        {"V(); x = 2 < 3;", kSyntaxError},
        {"V(); x = (1 < 2 < 3);", kSyntaxError},
        {"V(); x = 16.000;", kSyntaxError},
        {"V(); x = 1 +;", kSyntaxError},
        {"V(); x = 'a' + 1;", kSyntaxError},
        {"V(); x = 'open;", kSyntaxError},
        {"V(); x = min(1);", kSyntaxError},
        {"V(); x = dim(1, 2, 3);", kSyntaxError},
        {"V(); x = f(a: 1);", kSyntaxError},
        {"V(); step(1, 2);", kSyntaxError},
        {"V(); step(1, 2, &a, b);", kSyntaxError},
        {"V(); align_centers(0, 1, 2, &a);", kSyntaxError},
        {"V(a: 1,);", kSyntaxError},
        {"V() { W();", kSyntaxError},
        {"V() { };", kSyntaxError},
        {"V(); // no comments", kSyntaxError},
        {"V(\xE9: 1);", kSyntaxError},
    };
    for (const auto& faulty : cases) {
        RecordingGenerator layout;
        EXPECT_THAT([&] { layout.Run(faulty.first); }, ThrowsMessage<std::logic_error>(StrEq(faulty.second)))
            << faulty.first;
        // Views may have been measured before the fault was met, but none created.
        EXPECT_THAT(layout.calls, Each(StartsWith("measure"))) << faulty.first;
    }
}

TEST(UlxParser, EndlessNestingIsAnErrorAndNoStackOverflow) {
    // Parentheses, signs, calls and view bodies each recurse in their own way, so each is nested
    // on its own. The texts end unclosed and are errors in any case; the point is to reach that
    // error as an exception.
    for (const auto& [start, opening] : {std::pair{"x = ", "("}, {"x = ", "-"}, {"x = ", "min(1, "}, {"", "V() {"}}) {
        std::string text = start;
        for (int level = 0; level < 100'000; ++level) {
            text += opening;
        }
        EXPECT_THAT([&] { RecordingGenerator().Run(text); }, ThrowsMessage<std::logic_error>(StrEq(kSyntaxError)));
    }
    // Moderate nesting must stay within the depth limit.
    EXPECT_EQ(Evaluate(std::string(40, '(') + "1" + std::string(40, ')')).integer, 1);
}

TEST(UlxParser, DamagedTextsBuildOrThrowALanguageError) {
    const std::string sound =
        "big = 2147483647; gSpace = big; step(big, big, &a, &b); align_centers(big, -big, big, &c, &d);"
        "A(margin: big, outset: -big, height: big, child_vertical: 3) { x = (big * big / 3 % 2 <= dim(big, -big));"
        "B(placement: 1, reverse: 1, child_horizontal: 3) { C(width: big, label_width: -big); D(width: 'abcd'); }"
        "E(placement: 2, top_offset: big, label_width: big) { F(height: -big, inset: max(a, b), horizontal: 5); } }";
    // If the undamaged text failed, the rounds below would prove little.
    EXPECT_NO_THROW(RecordingGenerator().Run(sound));
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        // Damage starts afresh from the sound text, so it does not pile up: at most 3 characters
        // give way to at most 3 others.
        std::string text = sound;
        text.replace(random() % text.size(), random() % 4, sound.substr(random() % sound.size(), random() % 4));
        try {
            RecordingGenerator().Run(text);
        } catch (const std::logic_error& error) {
            // Other exception types leave the loop and fail the test; a logic_error from the
            // standard library would fail on this prefix.
            EXPECT_THAT(error.what(), StartsWith("Warning! (")) << text;
        }
    }
}

TEST(UlxParser, ArgumentsReachTheirViewAndAssignmentsTheViewsInside) {
    RecordingGenerator layout;
    layout.Run(
        "top = 1; outer = 1; margin = 2;"
        "A(own: 5, twice: own * 2) { font = 3; B(text: 'Zoom') { font = font + 1; C(); } late = 1; D(font: 9); }");
    // Later arguments can use earlier ones: 5 * 2.
    EXPECT_EQ(layout.Integer("A", "twice"), 10);
    EXPECT_EQ(layout.Integer("B", "font"), 3);
    // The assignment in B's body reads the inherited 3 and defines 4 for the views inside B, while
    // B itself keeps 3.
    EXPECT_EQ(layout.Integer("C", "font"), 4);
    EXPECT_EQ(layout.Integer("D", "font"), 9);
    EXPECT_EQ(layout.Variable("B", "text"), UlxValue::FromLiteral("Zoom"));
    EXPECT_FALSE(layout.Has("A", "font"));
    EXPECT_FALSE(layout.Has("B", "own"));
    // B was already read when late was assigned, so order in the text counts.
    EXPECT_FALSE(layout.Has("B", "late"));
    // From the top level, only geometry gets through.
    EXPECT_FALSE(layout.Has("A", "outer"));
    EXPECT_EQ(layout.Integer("C", "margin"), 2);
}

TEST(UlxParser, CallsGoToTheProviderOfAnEnclosingScope) {
    struct Area : UlxFunctionProvider {
        int32_t Call(std::string_view name, const CExpressionScope& arguments) override {
            EXPECT_EQ(name, "area");
            return FindDefinedUlxInt(arguments, "w").value() * FindDefinedUlxInt(arguments, "h").value();
        }
    } area;
    const auto outer = NewUlxScope(nullptr, &area);
    const auto scope = NewUlxScope(outer.get());
    // Here h sees w, so area gives 3 * 4 = 12, and min adds 1 without reaching the provider.
    UlxCursor cursor("area(w: 3, h: w + 1) + min(1, 2)");
    EXPECT_EQ(ParseUlxAdditive(*scope, cursor), 13);
    // Arguments live in a scope of their own and do not leak into the caller's.
    EXPECT_FALSE(IsUlxVariableDefined(*scope, "w"));
}

TEST(UlxParser, SyntaxThatIsSwitchedOffIsLeftUnread) {
    CExpressionScope scope(nullptr, nullptr, {.logic = false, .in = false});
    for (const char* text : {"!1", "(1 < 2)"}) {
        UlxCursor cursor(text);
        EXPECT_EQ(ParseUlxAdditive(scope, cursor), std::nullopt);
        // The whole text can still be taken, so the cursor went back to the start, even past the
        // opened parenthesis.
        EXPECT_TRUE(cursor.Take(text));
    }
    UlxCursor cursor("in(1, 1)");
    // With the function switched off, its name is read as a variable, which is missing here.
    EXPECT_EQ(ParseUlxAdditive(scope, cursor), kUlxUndefined);
    EXPECT_EQ(scope.GetLastMissingName(), "in");
}

}  // namespace
}  // namespace Welkin

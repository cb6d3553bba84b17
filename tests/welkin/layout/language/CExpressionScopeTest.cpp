/*
 * Checks how nested scopes look up and shadow variables, and how one scope's variables become a
 * typed property list. Lookups go outward through parent pointers, so the parents are declared
 * first and outlive their children. The last test builds a list by hand to check numbering,
 * walking and rejected input.
 */
#include "welkin/layout/language/CExpressionScope.h"

#include <gmock/gmock.h>

#include "welkin/layout/language/CUlxProperty.h"

namespace Welkin {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(CExpressionScope, GettersFindTheNearestDefinition) {
    CExpressionScope root;
    CExpressionScope middle(&root);
    CExpressionScope inner(&middle);
    DefineUlxIntVariable(root, "n", 1);
    // Defining a name again in the same scope replaces its value, so the root ends with 0.
    DefineUlxIntVariable(root, "n", 0);
    DefineUlxStringVariable(middle, "n", "text");

    std::string text;
    bool flag = false;
    // The root's 0 would give a false flag, so true shows that both getters stopped at the middle
    // scope.
    EXPECT_TRUE(GetUlxString(inner, "n", &text) && GetUlxBool(inner, "n", &flag));
    EXPECT_EQ(text, "text");
    EXPECT_TRUE(flag);

    int32_t number = 7;
    // Names are case-sensitive, and a failed lookup leaves the output as it was.
    EXPECT_FALSE(GetUlxInt(inner, "N", &number));
    EXPECT_EQ(number, 7);
    EXPECT_TRUE(GetUlxInt(root, "n", &number));
    EXPECT_EQ(number, 0);
}

TEST(CExpressionScope, MisuseIsALanguageError) {
    CExpressionScope plain;
    EXPECT_THAT([&] { GetUlxInt(plain, "n", nullptr); },
                ThrowsMessage<std::logic_error>(StrEq("Warning! (value != NULL)")));
    EXPECT_THAT([&] { CExpressViewScope block(&plain); },
                ThrowsMessage<std::logic_error>(StrEq("Warning! (viewParentScope)")));
}

TEST(CUlxProperty, AScopeListsItsOwnVariablesByKind) {
    CExpressionScope parent;
    CExpressionScope scope(&parent);
    DefineUlxIntVariable(parent, "inherited", 1);
    DefineUlxIntVariable(scope, "number", 5);
    DefineUlxVariable(scope, "code", UlxValue::FromLiteral("abcd"));

    const CUlxVariablePropertyList list = ScopeToUlxPropertyList(scope);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Find("number")->GetInteger(), 5);
    EXPECT_EQ(list.Find("code")->GetText(), "abcd");
    // An element answers only for its own kind, although a four-letter literal also carries an
    // integer in its UlxValue.
    EXPECT_THROW((void)list.Find("number")->GetText(), std::invalid_argument);
    EXPECT_THROW((void)list.Find("code")->GetInteger(), std::invalid_argument);
}

TEST(CUlxProperty, AListNumbersAndWalksItsElements) {
    CUlxVariablePropertyList list;
    EXPECT_EQ(list.First(), nullptr);
    list.Add("a", EUlxPropertyKind::kOtherInteger, "first", 1, {.second = true});
    list.Append({});
    // The list appends its own two elements here, so the source lies in the list that is growing.
    list.Append(list.First(), list.Count());

    std::vector<int32_t> indices;
    for (const CUlxVariableProperty* property = nullptr; (property = list.FirstOrNext(property));) {
        indices.push_back(property->index);
    }
    EXPECT_THAT(indices, testing::ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(list.At(2).secondFlag, true);
    // Elements 1 and 3 both lack a name; the first of them is found.
    EXPECT_EQ(list.Find(std::nullopt), &list.At(1));
    EXPECT_THROW((void)list.At(4), std::invalid_argument);
    EXPECT_THROW(list.Append(nullptr, 1), std::invalid_argument);
    EXPECT_THROW(list.Add("b", EUlxPropertyKind::kText, "", 1), std::invalid_argument);
    EXPECT_EQ(list.Count(), 4u);
}

}  // namespace
}  // namespace Welkin

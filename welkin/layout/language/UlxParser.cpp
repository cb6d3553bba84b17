/*
 * Turns a layout text into a tree of proxies, then has it solved and made into views.
 * ParseUlxStatementList tries statements, assignments and views in turn, and a view's block calls
 * it again with a nested scope, which is what makes the tree. Values are evaluated as they are
 * read, so an assignment affects only what comes after it.
 */
#include "welkin/layout/language/UlxParser.h"

#include <algorithm>
#include <utility>

#include "welkin/layout/language/UlxExpressions.h"
#include "welkin/layout/language/UlxSolver.h"

namespace Welkin {
namespace {

// The parts of: keyword "(" additive { "," additive } { "," "&" name } ")" ";"
struct Distribution {
    std::vector<int32_t> inputs;
    // These point into the parsed text.
    std::vector<std::string_view> names;
};

// Leaves the cursor astray on failure, so ParseUlxStatement runs its callers inside Attempt. It
// defines no names, so a statement refused here adds none to the scope.
std::optional<Distribution> ParseDistribution(std::string_view keyword, CExpressionScope& scope, UlxCursor& cursor) {
    if (!cursor.Take(keyword) || !cursor.Take("(")) {
        return std::nullopt;
    }
    Distribution statement{ParseUlxAdditiveList(scope, cursor), {}};
    // The list has left the comma before the first "&". From here only names may follow: step(0,
    // 10, &a, 5) is refused.
    while (cursor.Take(",")) {
        const auto name = cursor.Take("&") ? cursor.TakeIdentifier() : std::nullopt;
        if (!name) {
            return std::nullopt;
        }
        statement.names.push_back(*name);
    }
    if (statement.names.empty() || !cursor.Take(")") || !cursor.Take(";")) {
        return std::nullopt;
    }
    return statement;
}

bool ParseStep(CExpressionScope& scope, UlxCursor& cursor) {
    const auto statement = ParseDistribution("step", scope, cursor);
    if (!statement || statement->inputs.size() != 2) {
        return false;
    }
    // step(6, 20, &a, &b, &c) defines 6, 26 and 46. The sum runs in 64 bits, and each stored value
    // wraps on its own.
    int64_t position = statement->inputs[0];
    for (const std::string_view name : statement->names) {
        DefineUlxIntVariable(scope, name, static_cast<int32_t>(position));
        position += statement->inputs[1];
    }
    return true;
}

bool ParseAlignCenters(CExpressionScope& scope, UlxCursor& cursor) {
    const auto statement = ParseDistribution("align_centers", scope, cursor);
    // One size per name after the base. ParseDistribution guarantees a name, so max_element below
    // has at least one size to look at.
    if (!statement || statement->inputs.size() != statement->names.size() + 1) {
        return false;
    }
    const int32_t base = statement->inputs.front();
    const auto sizes = statement->inputs.begin() + 1;
    // For align_centers(10, 20, 30, &a, &b) the largest size is 30, so a is 10 + (30 - 20) / 2 =
    // 15 and b is 10.
    const int64_t largest = std::max(0, *std::max_element(sizes, statement->inputs.end()));
    auto size = sizes;
    for (const std::string_view name : statement->names) {
        DefineUlxIntVariable(scope, name, static_cast<int32_t>(base + (largest - *size++) / 2));
    }
    return true;
}

bool ParseBlock(const CExpressViewScope& enclosing, UlxCursor& cursor, UlxViewProxy& view) {
    if (!cursor.Take("{")) {
        return false;
    }
    CExpressViewScope block(&enclosing);
    view.children = ParseUlxStatementList(block, cursor, &view);
    return cursor.Take("}");
}

}  // namespace

UlxObject ParseUlxDefinition(CExpressViewScope& root, std::string_view text) {
    UlxCursor cursor(text);
    const UlxViewProxyList views = ParseUlxStatementList(root, cursor, nullptr);
    // The list just stops at what it cannot read, so leftover text is what reveals a syntax error.
    if (!cursor.AtEnd()) {
        ThrowUlxSyntaxError();
    }
    if (views.size() != 1) {
        ThrowUlxError("viewProxyList->size() == 1");
    }

    UlxViewProxy& top = *views.front();
    // Placing reads the finished sizes, and the views are created last, so an error up to here
    // leaves none behind.
    LayoutUlxView(top);
    PlaceUlxChildren(top);
    return CreateUlxViews(top, root.GetGenerator(), nullptr);
}

UlxViewProxyList ParseUlxStatementList(CExpressViewScope& scope, UlxCursor& cursor, const UlxViewProxy* parent) {
    UlxViewProxyList views;
    for (;;) {
        if (ParseUlxStatement(scope, cursor) || ParseUlxAssignment(scope, cursor)) {
            continue;
        }
        auto view = ParseUlxView(scope, cursor, parent);
        if (!view) {
            // A closing brace, the end of the text and a malformed statement all lead here; the
            // caller tells them apart by what stands at the cursor.
            return views;
        }
        views.push_back(std::move(view));
    }
}

bool ParseUlxStatement(CExpressionScope& scope, UlxCursor& cursor) {
    return cursor.Attempt([&] { return ParseStep(scope, cursor); }) ||
           cursor.Attempt([&] { return ParseAlignCenters(scope, cursor); });
}

bool ParseUlxAssignment(CExpressionScope& scope, UlxCursor& cursor) {
    return cursor.Attempt([&] {
        const auto name = cursor.TakeIdentifier();
        auto value = name && cursor.Take("=") ? ParseUlxValue(scope, cursor, ";") : std::nullopt;
        if (!value || !cursor.Take(";")) {
            return false;
        }
        // Defined only after the semicolon, and after the value was computed, so "a = a + 1;"
        // reads the old a.
        DefineUlxVariable(scope, *name, std::move(*value));
        return true;
    });
}

std::unique_ptr<UlxViewProxy> ParseUlxView(CExpressViewScope& scope, UlxCursor& cursor, const UlxViewProxy* parent) {
    return cursor.Attempt([&] {
        auto view = ParseUlxViewHeader(scope, cursor, parent);
        if (view && !cursor.Take(";") && !ParseBlock(scope, cursor, *view)) {
            // An empty pointer makes Attempt count this as a failure and restore the cursor to
            // before the header.
            view.reset();
        }
        return view;
    });
}

std::unique_ptr<UlxViewProxy> ParseUlxViewHeader(CExpressViewScope& scope, UlxCursor& cursor,
                                                 const UlxViewProxy* parent) {
    return cursor.Attempt([&]() -> std::unique_ptr<UlxViewProxy> {
        // Gone once the header is parsed, before the block is read, so the proxy cannot refer to
        // it later.
        CExpressionScope arguments(&scope);
        const auto className = cursor.TakeIdentifier();
        if (!className || !ParseUlxNamedArgumentList(arguments, cursor)) {
            return nullptr;
        }
        return CreateUlxViewProxy(scope.GetGenerator(), *className, arguments, parent);
    });
}

}  // namespace Welkin

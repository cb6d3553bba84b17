/*
 * Stores a text's named values in a chain of scopes. A definition goes into the map of one scope,
 * while a lookup walks outwards through the parents and stops at the first match, so inner names
 * hide outer ones. The typed getters all rest on that lookup. The root scope is normally seeded
 * with the built-in constants, which the scopes below it then see through the chain. Inheriting
 * flattens part of such a chain into a single scope.
 */
#include "welkin/layout/language/CExpressionScope.h"

#include <utility>

#include "welkin/layout/language/CUlxProperty.h"
#include "welkin/layout/language/UlxCodes.h"

namespace Welkin {
namespace {

struct BuiltIn {
    // Takes plain integers as well as enum codes, so that the table can mix both.
    template <class Code>
    constexpr BuiltIn(std::string_view builtInName, Code code) : name(builtInName), value(static_cast<int32_t>(code)) {}

    std::string_view name;
    int32_t value;
};

// Some names share a number: align_left and align_top are both 4, and the attribute that uses the
// name decides the axis.
constexpr BuiltIn kBuiltIns[] = {
    {"true", 1},
    {"false", 0},
    {"align_fill", EUlxAlignment::kFill},
    {"align_center", EUlxAlignment::kCenter},
    {"align_proportional", EUlxAlignment::kProportional},
    {"align_left", EUlxAlignment::kStart},
    {"align_top", EUlxAlignment::kStart},
    {"align_right", EUlxAlignment::kEnd},
    {"align_bottom", EUlxAlignment::kEnd},
    {"place_column", EUlxPlacement::kColumn},
    {"place_row", EUlxPlacement::kRow},
    {"place_offscreen", EUlxPlacement::kOverlay},
    {"frame_none", 0},
    {"frame_bevel", 1},
    {"frame_rectangle", 2},
};

// Only the immediate parent is examined, not its ancestors. A null parent fails the cast too, and
// so ends in the same error.
CGenerator& GeneratorOf(const CExpressionScope* parent) {
    const auto* viewParentScope = dynamic_cast<const CExpressViewScope*>(parent);
    if (!viewParentScope) {
        ThrowUlxError("viewParentScope");
    }
    return viewParentScope->GetGenerator();
}

// A null `value` is an error even if the name is unknown, since it is checked before the lookup.
// Through std::invoke, `convert` may be a member pointer or a callable.
template <class T, class Convert>
bool GetConverted(const CExpressionScope& scope, std::string_view name, T* value, Convert convert) {
    if (!value) {
        ThrowUlxError("value != NULL");
    }
    const UlxValue* variable = LookupUlxVariable(scope, name);
    if (variable) {
        *value = std::invoke(convert, *variable);
    }
    return variable != nullptr;
}

}  // namespace

// The parent's provider is copied once, here. The syntax is not inherited: a scope made without
// one gets the defaults, whatever its parent uses.
CExpressionScope::CExpressionScope(const CExpressionScope* parent, UlxFunctionProvider* provider, UlxSyntax syntax)
    : parent_(parent), provider_(provider || !parent ? provider : parent->provider_), syntax_(syntax) {}

CExpressViewScope::CExpressViewScope(const CExpressionScope* parent, CGenerator* generator,
                                     UlxFunctionProvider* provider)
    : CExpressionScope(parent, provider), generator_(generator ? *generator : GeneratorOf(parent)) {}

std::unique_ptr<CExpressionScope> NewUlxScope(const CExpressionScope* parent, UlxFunctionProvider* provider) {
    return std::make_unique<CExpressionScope>(parent, provider);
}

// The constants are ordinary variables of the root. Defining such a name again in the root
// replaces it, while doing so in an inner scope only hides it there.
std::unique_ptr<CExpressViewScope> CreateUlxRootScope(const CExpressionScope* parent, CGenerator* generator,
                                                      UlxFunctionProvider* provider, EUlxBuiltIns builtIns) {
    auto root = std::make_unique<CExpressViewScope>(parent, generator, provider);
    if (builtIns == EUlxBuiltIns::kWith) {
        DefineUlxConstants(*root);
    }
    return root;
}

void DefineUlxConstants(CExpressionScope& scope) {
    for (const BuiltIn& builtIn : kBuiltIns) {
        DefineUlxIntVariable(scope, builtIn.name, builtIn.value);
    }
}

// Replaces integer and text together, so nothing of the old value survives. Pointers from
// LookupUlxVariable stay valid and show the new value, because the map assigns in place and does
// not move its elements when it grows.
void DefineUlxVariable(CExpressionScope& scope, std::string_view name, UlxValue value) {
    scope.symbols_.insert_or_assign(std::string(name), std::move(value));
}

void DefineUlxIntVariable(CExpressionScope& scope, std::string_view name, int32_t value) {
    DefineUlxVariable(scope, name, {value, {}});
}

// The integer stays undefined even for text of four bytes, unlike with UlxValue::FromLiteral,
// which InheritUlxVariables uses.
void DefineUlxStringVariable(CExpressionScope& scope, std::string_view name, std::string_view text) {
    DefineUlxVariable(scope, name, {kUlxUndefined, std::string(text)});
}

const UlxValue* LookupUlxVariable(const CExpressionScope& scope, std::string_view name) {
    for (const CExpressionScope* link = &scope; link; link = link->GetParent()) {
        if (const auto found = link->GetSymbols().find(name); found != link->GetSymbols().end()) {
            return &found->second;
        }
    }
    return nullptr;
}

bool IsUlxVariableDefined(const CExpressionScope& scope, std::string_view name) {
    return LookupUlxVariable(scope, name) != nullptr;
}

// The search does not go on past an undefined value: if the inner "width" is undefined and an
// outer one is 40, the answer is empty, not 40.
std::optional<int32_t> FindDefinedUlxInt(const CExpressionScope& scope, std::string_view name) {
    const UlxValue* variable = LookupUlxVariable(scope, name);
    return variable ? variable->DefinedInteger() : std::nullopt;
}

// Succeeds for a string as well and then gives whatever integer it carries, possibly
// kUlxUndefined. FindDefinedUlxInt is the one that filters that out.
bool GetUlxInt(const CExpressionScope& scope, std::string_view name, int32_t* value) {
    return GetConverted(scope, name, value, &UlxValue::integer);
}

bool GetUlxString(const CExpressionScope& scope, std::string_view name, std::string* value) {
    return GetConverted(scope, name, value, &UlxValue::text);
}

bool GetUlxBool(const CExpressionScope& scope, std::string_view name, bool* value) {
    return GetConverted(scope, name, value, [](const UlxValue& variable) { return variable.integer != 0; });
}

// Recursion ends at `root`, which is compared by address and not copied. If `root` is null or not
// in the chain, everything out to the last ancestor is copied, constants included.
void InheritUlxVariables(const CExpressionScope& arguments, CExpressionScope& viewScope, const CExpressionScope* root) {
    if (&arguments == root) {
        return;
    }
    // Ancestors first, so that the nearest definition is the one that stays.
    if (arguments.GetParent()) {
        InheritUlxVariables(*arguments.GetParent(), viewScope, root);
    }
    const CUlxVariablePropertyList properties = ScopeToUlxPropertyList(arguments);
    for (const CUlxVariableProperty* property = nullptr; (property = properties.FirstOrNext(property));) {
        if (property->IsIntegerKind()) {
            DefineUlxIntVariable(viewScope, *property->name, property->GetInteger());
        } else if (property->kind == EUlxPropertyKind::kText) {
            // As the language makes a string, with the code of four bytes.
            DefineUlxVariable(viewScope, *property->name, UlxValue::FromLiteral(property->GetText()));
        }
    }
}

}  // namespace Welkin

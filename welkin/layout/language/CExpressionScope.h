// The nested scopes in which a layout text keeps its named values.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "welkin/layout/language/UlxValue.h"

namespace Welkin {

class CExpressionScope;
class CGenerator;

// Answers the calls `name(argument: value, ...)` in expressions.
class UlxFunctionProvider {
public:
    virtual ~UlxFunctionProvider() = default;
    virtual int32_t Call(std::string_view name, const CExpressionScope& arguments) = 0;
};

// The optional parts of the expression syntax.
struct UlxSyntax {
    bool logic = true;  // "!", and comparisons and logic inside parentheses
    bool in = true;     // the function "in"
};

class CExpressionScope {
public:
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    using Symbols = std::unordered_map<std::string, UlxValue, NameHash, std::equal_to<>>;

    // Parent and provider must outlive the scope. Without a provider it takes the parent's.
    explicit CExpressionScope(const CExpressionScope* parent = nullptr, UlxFunctionProvider* provider = nullptr,
                              UlxSyntax syntax = {});
    virtual ~CExpressionScope() = default;
    CExpressionScope(const CExpressionScope&) = delete;
    CExpressionScope& operator=(const CExpressionScope&) = delete;

    [[nodiscard]] const CExpressionScope* GetParent() const { return parent_; }
    [[nodiscard]] UlxFunctionProvider* GetProvider() const { return provider_; }
    [[nodiscard]] UlxSyntax GetSyntax() const { return syntax_; }
    // This scope's own variables, without its ancestors'.
    [[nodiscard]] const Symbols& GetSymbols() const { return symbols_; }

    // For diagnosis: the last name that an expression evaluated here did not find.
    [[nodiscard]] const std::string& GetLastMissingName() const { return lastMissingName_; }
    void SetLastMissingName(std::string_view name) { lastMissingName_ = name; }

private:
    friend void DefineUlxVariable(CExpressionScope& scope, std::string_view name, UlxValue value);

    const CExpressionScope* parent_;
    UlxFunctionProvider* provider_;
    UlxSyntax syntax_;
    Symbols symbols_;
    std::string lastMissingName_;
};

// A scope in which view statements may stand: a layout's root, or the block of a view.
class CExpressViewScope : public CExpressionScope {
public:
    // Without a generator it takes the parent's; a parent that is no view scope is a language error then.
    explicit CExpressViewScope(const CExpressionScope* parent, CGenerator* generator = nullptr,
                               UlxFunctionProvider* provider = nullptr);

    [[nodiscard]] CGenerator& GetGenerator() const { return generator_; }

private:
    CGenerator& generator_;
};

enum class EUlxBuiltIns { kWithout, kWith };

std::unique_ptr<CExpressionScope> NewUlxScope(const CExpressionScope* parent, UlxFunctionProvider* provider = nullptr);
std::unique_ptr<CExpressViewScope> CreateUlxRootScope(const CExpressionScope* parent, CGenerator* generator,
                                                      UlxFunctionProvider* provider = nullptr,
                                                      EUlxBuiltIns builtIns = EUlxBuiltIns::kWith);

// Defines true, false and the align_, place_ and frame_ names.
void DefineUlxConstants(CExpressionScope& scope);

// These define or overwrite the name in that very scope, never in an ancestor.
void DefineUlxVariable(CExpressionScope& scope, std::string_view name, UlxValue value);
void DefineUlxIntVariable(CExpressionScope& scope, std::string_view name, int32_t value);
void DefineUlxStringVariable(CExpressionScope& scope, std::string_view name, std::string_view text);

// The nearest variable of that name from `scope` outwards, or null.
const UlxValue* LookupUlxVariable(const CExpressionScope& scope, std::string_view name);
bool IsUlxVariableDefined(const CExpressionScope& scope, std::string_view name);
// Empty also when the nearest variable holds the undefined integer.
std::optional<int32_t> FindDefinedUlxInt(const CExpressionScope& scope, std::string_view name);

// False, with `value` untouched, when the name is unknown. A string is true as a boolean.
bool GetUlxInt(const CExpressionScope& scope, std::string_view name, int32_t* value);
bool GetUlxString(const CExpressionScope& scope, std::string_view name, std::string* value);
bool GetUlxBool(const CExpressionScope& scope, std::string_view name, bool* value);

// Copies into `viewScope` every variable that `arguments` sees, except those of `root` and beyond, in the form that
// ScopeToUlxPropertyList lists them.
void InheritUlxVariables(const CExpressionScope& arguments, CExpressionScope& viewScope, const CExpressionScope* root);

}  // namespace Welkin

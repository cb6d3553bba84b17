/*
 * Keeps the value of a property in step with its kind, and turns the variables of a scope into a
 * list of such properties. Every getter and setter checks the kind first, so the kind has to be
 * set before a value. The list holds copies and does not follow later changes of the scope.
 */
#include "welkin/layout/language/CUlxProperty.h"

#include "welkin/layout/language/CExpressionScope.h"

namespace Welkin {
namespace {

// One exception serves both failures, a wrong kind and a value that was not set.
void RequireValue(bool available) {
    if (!available) {
        throw std::invalid_argument("The property has no value of that kind.");
    }
}

CUlxVariableProperty MakeProperty(std::string_view name, EUlxPropertyKind kind, std::string_view description,
                                  UlxPropertyFlags flags) {
    CUlxVariableProperty property;
    property.name = name;
    property.kind = kind;
    property.description = description;
    property.firstFlag = flags.first;
    property.secondFlag = flags.second;
    return property;
}

}  // namespace

// A property whose kind is empty equals neither code, so it counts as no integer.
bool CUlxVariableProperty::IsIntegerKind() const {
    return kind == EUlxPropertyKind::kInteger || kind == EUlxPropertyKind::kOtherInteger;
}

int32_t CUlxVariableProperty::GetInteger() const {
    RequireValue(IsIntegerKind() && integer_);
    return *integer_;
}

const std::string& CUlxVariableProperty::GetText() const {
    RequireValue(kind == EUlxPropertyKind::kText && text_);
    return *text_;
}

// The check comes first, so a refused call changes nothing. Dropping the text afterwards keeps at
// most one of the two values present.
void CUlxVariableProperty::SetInteger(int32_t integer) {
    RequireValue(IsIntegerKind());
    text_.reset();
    integer_ = integer;
}

void CUlxVariableProperty::SetText(std::string_view text) {
    RequireValue(kind == EUlxPropertyKind::kText);
    integer_.reset();
    text_ = text;
}

// Name and kind remain; the getters throw until a value is set again.
void CUlxVariableProperty::ClearValues() {
    integer_.reset();
    text_.reset();
}

// The value is set before the property is appended, so a kind that does not fit an integer throws
// and leaves the list as it was.
CUlxVariableProperty& CUlxVariablePropertyList::Add(std::string_view name, EUlxPropertyKind kind,
                                                    std::string_view description, int32_t integer,
                                                    UlxPropertyFlags flags) {
    CUlxVariableProperty property = MakeProperty(name, kind, description, flags);
    property.SetInteger(integer);
    return Append(std::move(property));
}

CUlxVariableProperty& CUlxVariablePropertyList::Add(std::string_view name, EUlxPropertyKind kind,
                                                    std::string_view description, std::string_view text,
                                                    UlxPropertyFlags flags) {
    CUlxVariableProperty property = MakeProperty(name, kind, description, flags);
    property.SetText(text);
    return Append(std::move(property));
}

CUlxVariablePropertyList ScopeToUlxPropertyList(const CExpressionScope& scope) {
    CUlxVariablePropertyList list;
    for (const auto& [name, value] : scope.GetSymbols()) {
        // A plain 40 is listed as an integer. A variable with neither a defined integer nor any
        // text is not dropped but listed as empty text.
        if (value.DefinedInteger() && value.text.empty()) {
            list.Add(name, EUlxPropertyKind::kInteger, {}, value.integer);
        } else {
            // A four-byte literal carries its bytes as a code as well. It is listed, and so inherited, as its text:
            // left out, a four-letter label such as 'Done' would vanish from its view.
            list.Add(name, EUlxPropertyKind::kText, {}, value.text);
        }
    }
    return list;
}

}  // namespace Welkin

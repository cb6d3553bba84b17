#include "welkin/layout/attributes/TypedAttributes.h"

#include <cmath>
#include <functional>

#include "welkin/layout/language/CExpressionScope.h"
#include "welkin/runtime/base/NumberText.h"

namespace Welkin {
namespace {

template <class Convert>
auto FindConverted(const UlxGeneratorContext& context, std::string_view key, Convert convert) {
    const UlxValue* value = context.viewScope ? LookupUlxVariable(*context.viewScope, key) : nullptr;
    return value ? std::optional(std::invoke(convert, *value)) : std::nullopt;
}

// Unlike strtod, 'nan', 'inf' and numbers beyond a double's range read as 0: no control can show or limit them.
double ToNumber(const UlxValue& value) {
    if (value.text.empty()) {
        return value.DefinedInteger().value_or(0);
    }
    const double number = ParseLeadingNumber(value.text);
    return std::isfinite(number) ? number : 0;
}

CObjID ToId(const UlxValue& value) {
    if (!value.text.empty()) {
        return MakeGeneralId(value.text.c_str());
    }
    return CObjID::FromValue(static_cast<uint32_t>(value.DefinedInteger().value_or(0)));
}

CStateIconSet ToIcons(const UlxValue& value) {
    CStateIconSet icons;
    if (!value.text.empty()) {
        icons.LoadByName(value.text.c_str());
    } else if (value.DefinedInteger()) {
        icons.LoadById(static_cast<uint16_t>(value.integer));
    }
    return icons;
}

}  // namespace

std::optional<int32_t> FindIntAttribute(const UlxGeneratorContext& context, std::string_view key) {
    return FindConverted(context, key, &UlxValue::integer);
}

int32_t GetIntAttribute(const UlxGeneratorContext& context, std::string_view key, int32_t fallback) {
    return FindIntAttribute(context, key).value_or(fallback);
}

uint32_t GetFlagsAttribute(const UlxGeneratorContext& context, std::string_view key, uint32_t fallback) {
    return static_cast<uint32_t>(GetIntAttribute(context, key, static_cast<int32_t>(fallback)));
}

double GetLengthAttribute(const UlxGeneratorContext& context, std::string_view key, double fallback) {
    const int32_t length = GetIntAttribute(context, key, kUlxUndefined);
    return length == kUlxUndefined ? fallback : length;
}

std::optional<bool> FindBoolAttribute(const UlxGeneratorContext& context, std::string_view key) {
    return FindConverted(context, key, [](const UlxValue& value) { return value.integer != 0; });
}

bool GetBoolAttribute(const UlxGeneratorContext& context, std::string_view key, bool fallback) {
    return FindBoolAttribute(context, key).value_or(fallback);
}

std::optional<double> FindNumberAttribute(const UlxGeneratorContext& context, std::string_view key) {
    return FindConverted(context, key, ToNumber);
}

double GetNumberAttribute(const UlxGeneratorContext& context, std::string_view key, double fallback) {
    return FindNumberAttribute(context, key).value_or(fallback);
}

std::optional<double> FindDoubleAttribute(const UlxGeneratorContext& context, std::string_view key) {
    return FindNumberAttribute(context, key);
}

double GetDoubleAttribute(const UlxGeneratorContext& context, std::string_view key, double fallback) {
    return GetNumberAttribute(context, key, fallback);
}

std::optional<CUtf8String> FindStringAttribute(const UlxGeneratorContext& context, std::string_view key) {
    return FindConverted(context, key, [](const UlxValue& value) { return CUtf8String::FromAsciiBytes(value.text); });
}

CUtf8String GetStringAttribute(const UlxGeneratorContext& context, std::string_view key) {
    return GetStringAttributeWithDefault(context, key, {});
}

CUtf8String GetStringAttributeWithDefault(const UlxGeneratorContext& context, std::string_view key,
                                          const CUtf8String& fallback) {
    return FindStringAttribute(context, key).value_or(fallback);
}

CObjID GetIdAttribute(const UlxGeneratorContext& context, std::string_view key, CObjID fallback) {
    return FindConverted(context, key, ToId).value_or(fallback);
}

std::optional<CStateIconSet> FindIconAttribute(const UlxGeneratorContext& context, std::string_view key) {
    return FindConverted(context, key, ToIcons);
}

CStateIconSet GetIconAttribute(const UlxGeneratorContext& context, std::string_view key) {
    return FindIconAttribute(context, key).value_or(CStateIconSet());
}

}  // namespace Welkin

// Reads the attributes of the layout element being built, by key and type.
//
// An attribute is an argument of the element, an assignment in a block around it, or a result of the solver. The Find
// readers answer nothing for an absent key, the Get readers the caller's default.
#pragma once

#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/layout/generator/UlxGeneratorContext.h"
#include "welkin/runtime/base/CObjID.h"
#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {

// The raw integer, which for a string is the undefined value, the smallest int32_t.
std::optional<int32_t> FindIntAttribute(const UlxGeneratorContext& context, std::string_view key);
int32_t GetIntAttribute(const UlxGeneratorContext& context, std::string_view key, int32_t fallback);
uint32_t GetFlagsAttribute(const UlxGeneratorContext& context, std::string_view key, uint32_t fallback);

// A whole number of view units. As in the solver, an undefined integer counts as absent.
double GetLengthAttribute(const UlxGeneratorContext& context, std::string_view key, double fallback);

// A string is true.
std::optional<bool> FindBoolAttribute(const UlxGeneratorContext& context, std::string_view key);
bool GetBoolAttribute(const UlxGeneratorContext& context, std::string_view key, bool fallback);

// An integer, or a string that begins with a finite number ('0.001'); anything else is 0. The two pairs are alike.
std::optional<double> FindNumberAttribute(const UlxGeneratorContext& context, std::string_view key);
double GetNumberAttribute(const UlxGeneratorContext& context, std::string_view key, double fallback);
std::optional<double> FindDoubleAttribute(const UlxGeneratorContext& context, std::string_view key);
double GetDoubleAttribute(const UlxGeneratorContext& context, std::string_view key, double fallback);

// Seven-bit text, with "?" for other bytes, and not localized. A number has the empty text.
std::optional<CUtf8String> FindStringAttribute(const UlxGeneratorContext& context, std::string_view key);
CUtf8String GetStringAttribute(const UlxGeneratorContext& context, std::string_view key);
CUtf8String GetStringAttributeWithDefault(const UlxGeneratorContext& context, std::string_view key,
                                          const CUtf8String& fallback);

// A string names a general ID, a number is the ID itself, and the undefined value is no ID.
CObjID GetIdAttribute(const UlxGeneratorContext& context, std::string_view key, CObjID fallback = {});

// A string is a resource's name, a number its 16-bit ID, and the undefined value the empty set.
std::optional<CStateIconSet> FindIconAttribute(const UlxGeneratorContext& context, std::string_view key);
CStateIconSet GetIconAttribute(const UlxGeneratorContext& context, std::string_view key);

}  // namespace Welkin

/*
 * Defines constants only while a root scope is set, and clears the element's record by assigning a
 * default one, leaving the scope pointers alone.
 */
#include "welkin/layout/generator/UlxGeneratorContext.h"

#include "welkin/layout/language/CExpressionScope.h"

namespace Welkin {

void DefineUlxConstant(UlxGeneratorContext& context, std::string_view name, int32_t value) {
    if (context.rootScope) {
        DefineUlxIntVariable(*context.rootScope, name, value);
    }
}

void ResetUlxLayoutRecord(UlxGeneratorContext& context) {
    context.record = {};
}

}  // namespace Welkin

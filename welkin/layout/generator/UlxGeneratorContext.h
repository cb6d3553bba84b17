// The state of one layout generation, handed to every builder, layout constructor and attribute reader.
#pragma once

#include <string_view>

#include "welkin/layout/generator/UlxLayoutRecord.h"

namespace Welkin {

class CExecutable;
class LayoutWindow;

// Lives on the stack of whoever loads a layout, and owns nothing that it points to. User-interface thread only.
class UlxGeneratorContext {
public:
    // The element being measured or created. Between elements there is no scope, and every attribute is absent.
    UlxLayoutRecord record;
    const CExpressionScope* viewScope = nullptr;

    // Holds the constants while a text is being built.
    CExpressionScope* rootScope = nullptr;

    // The window to build into; without one, the layout's own window is created for `owner`.
    LayoutWindow* target = nullptr;
    CExecutable* owner = nullptr;
};

// Gives layout texts a named integer for the rest of the running generation; outside one it does nothing.
void DefineUlxConstant(UlxGeneratorContext& context, std::string_view name, int32_t value);

void ResetUlxLayoutRecord(UlxGeneratorContext& context);

}  // namespace Welkin

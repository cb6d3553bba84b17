// What the layout language asks of whoever makes the views that a text describes.
#pragma once

#include <string_view>

namespace Welkin {

class CExpressionScope;

// A generator's handle to a view that it made, or null. The language only hands it back.
using UlxObject = void*;

class CGenerator {
public:
    virtual ~CGenerator() = default;

    // Called for each view while the text is parsed, parents first. The geometry names left in `viewScope`
    // ("width", "margin" and so on) are the solver's input.
    virtual void MeasureView(std::string_view className, const CExpressionScope& arguments,
                             CExpressionScope& viewScope) = 0;

    // Called for each view once all are placed, parents first; `viewScope` now holds the solved box as well.
    virtual UlxObject CreateView(std::string_view className, const CExpressionScope& viewScope, UlxObject parent) = 0;
};

}  // namespace Welkin

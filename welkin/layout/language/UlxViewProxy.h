// The record that stands for a view from its statement in a layout text until the view is created.
#pragma once

#include <vector>

#include "welkin/layout/language/CExpressionScope.h"
#include "welkin/layout/language/CGenerator.h"
#include "welkin/layout/language/UlxCodes.h"

namespace Welkin {

// In view units. A text's numbers have 32 bits, so no sum of them overflows this.
using UlxLength = int64_t;

// A view's geometry along one direction. "Start" is left or top, "end" right or bottom.
struct UlxAxis {
    UlxLength position = 0;  // in the parent's box
    UlxLength size = 0;
    UlxLength offset = 0;  // added to the position after placing
    UlxLength marginStart = 0;
    UlxLength marginEnd = 0;
    // How far the view's visuals reach beyond its box.
    UlxLength outsetStart = 0;
    UlxLength outsetEnd = 0;
    EUlxAlignment alignment = EUlxAlignment::kUnset;
    EUlxAlignment childAlignment = EUlxAlignment::kUnset;  // for children that name none

    [[nodiscard]] UlxLength Margins() const { return marginStart + marginEnd; }
    [[nodiscard]] UlxLength InteriorStart() const { return outsetStart + marginStart; }
    [[nodiscard]] UlxLength InteriorSize() const { return size - Margins(); }
};

struct UlxViewProxy;
using UlxViewProxyList = std::vector<std::unique_ptr<UlxViewProxy>>;

struct UlxViewProxy {
    std::string className;
    CExpressionScope scope;  // the view's attributes; has no parent
    UlxViewProxyList children;

    UlxAxis x;
    UlxAxis y;
    EUlxPlacement placement = EUlxPlacement::kColumn;
    UlxLength spacing = 0;
    UlxLength maxHeight = 0;  // a limit when positive
    UlxLength inset = 0;      // indentation of a left-aligned child of a column or overlay
    UlxLength topInset = 0;   // from the top to the line on which a row aligns its children
    UlxLength outset = 0;
    UlxLength labelWidth = 0;  // the part of the width that lines up with the neighbours' labels
    bool hasLabel = false;
    bool reverse = false;
    bool alwaysL2R = false;  // recorded only: layouts are never mirrored
};

// Makes the record of a view statement, letting the generator measure the view. A geometry name whose integer is
// undefined counts as absent.
std::unique_ptr<UlxViewProxy> CreateUlxViewProxy(CGenerator& generator, std::string_view className,
                                                 const CExpressionScope& arguments, const UlxViewProxy* parent);

// Has the generator create a placed view and then its descendants. Answers the object made for `view`.
UlxObject CreateUlxViews(UlxViewProxy& view, CGenerator& generator, UlxObject parent);

// The length cut to a whole number, and limited to the integers that the language regards as defined.
int32_t ToUlxInteger(double length);

}  // namespace Welkin

/*
 * Converts a layout element's geometry from scope variables to a typed record and back. Two
 * visitor templates hold the names, so reading and writing go through one list and cannot drift
 * apart. Side outsets stand outside that list, because they are read under two spellings but
 * written resolved under one. Reading sees the variables of enclosing scopes as well, while
 * writing defines names in the given scope only.
 */
#include "welkin/layout/generator/UlxLayoutRecord.h"

#include <utility>

#include "welkin/layout/language/UlxViewProxy.h"

namespace Welkin {
namespace {

// The two enums number their codes differently: a row is 1 in the language and 2 in the record, so
// a cast cannot replace the table. The record's kUnset has no pair, which is why an unset field is
// never written.
constexpr std::pair<EUlxPlacement, ELayoutPlacement> kPlacements[] = {
    {EUlxPlacement::kColumn, ELayoutPlacement::kColumn},
    {EUlxPlacement::kRow, ELayoutPlacement::kRow},
    {EUlxPlacement::kOverlay, ELayoutPlacement::kOverlay},
};

// The language's code 0, kUnset, is left out, so a variable holding 0 reads as an unset alignment.
constexpr std::pair<EUlxAlignment, ELayoutAlignment> kAlignments[] = {
    {EUlxAlignment::kFill, ELayoutAlignment::kFill},
    {EUlxAlignment::kCenter, ELayoutAlignment::kCenter},
    {EUlxAlignment::kProportional, ELayoutAlignment::kProportional},
    {EUlxAlignment::kStart, ELayoutAlignment::kStart},
    {EUlxAlignment::kEnd, ELayoutAlignment::kEnd},
};

// Calls visit(name, field, pairs of the language's and the record's code).
template <class Record, class Visit>
void ForEachCode(Record& record, Visit visit) {
    // Record is deduced as const when writing and as mutable when reading, so one list serves both
    // directions.
    visit("placement", record.placement, kPlacements);
    visit("horizontal", record.horizontal, kAlignments);
    visit("vertical", record.vertical, kAlignments);
    visit("child_horizontal", record.childHorizontal, kAlignments);
    visit("child_vertical", record.childVertical, kAlignments);
}

// Calls visit(name, field) for the lengths that are read and written under one name.
template <class Record, class Visit>
void ForEachLength(Record& record, Visit visit) {
    visit("width", record.width);
    visit("height", record.height);
    visit("left", record.left);
    visit("top", record.top);
    visit("right", record.right);
    visit("bottom", record.bottom);
    visit("left_offset", record.leftOffset);
    visit("top_offset", record.topOffset);
    visit("margin", record.margin.all);
    visit("margin_width", record.margin.x);
    visit("margin_height", record.margin.y);
    visit("margin_left", record.margin.left);
    visit("margin_top", record.margin.top);
    visit("margin_right", record.margin.right);
    visit("margin_bottom", record.margin.bottom);
    // Only the length for all sides belongs here; the reader and the writer each treat the other
    // outsets themselves.
    visit("outset", record.outset.all);
    visit("cushion", record.cushion.all);
    visit("cushion_x", record.cushion.x);
    visit("cushion_y", record.cushion.y);
    visit("cushion_left", record.cushion.left);
    visit("cushion_top", record.cushion.top);
    visit("cushion_right", record.cushion.right);
    visit("cushion_bottom", record.cushion.bottom);
    visit("spacing", record.spacing);
    visit("inset", record.inset);
    visit("top_inset", record.topInset);
}

// Texts spell these both ways round: "outset_left" and "left_outset".
LayoutLength ReadOutset(const CExpressionScope& scope, const std::string& side) {
    // The spelling "outset_left" wins when both are defined. An undefined value counts as absent
    // and lets the other spelling answer.
    const auto outset = FindDefinedUlxInt(scope, "outset_" + side);
    return outset ? outset : FindDefinedUlxInt(scope, side + "_outset");
}

}  // namespace

UlxLayoutRecord ReadUlxLayoutAttributes(const CExpressionScope& scope) {
    UlxLayoutRecord record;
    ForEachCode(record, [&](std::string_view name, auto& field, const auto& codes) {
        const auto value = FindDefinedUlxInt(scope, name);
        for (const auto& [languageCode, recordCode] : codes) {
            // An absent variable is an empty optional and equals no code. Together with unknown
            // numbers such as 9, it leaves the field at kUnset.
            if (value == static_cast<int32_t>(languageCode)) {
                field = recordCode;
            }
        }
    });
    ForEachLength(record, [&](std::string_view name, LayoutLength& field) { field = FindDefinedUlxInt(scope, name); });
    record.outset.x = ReadOutset(scope, "width");
    record.outset.y = ReadOutset(scope, "height");
    record.outset.left = ReadOutset(scope, "left");
    record.outset.top = ReadOutset(scope, "top");
    record.outset.right = ReadOutset(scope, "right");
    record.outset.bottom = ReadOutset(scope, "bottom");
    return record;
}

// An unset field defines nothing, so a variable that the scope already holds under that name keeps
// its value.
void WriteUlxLayoutAttributes(const UlxLayoutRecord& record, CExpressionScope& scope) {
    ForEachCode(record, [&](std::string_view name, auto field, const auto& codes) {
        for (const auto& [languageCode, recordCode] : codes) {
            if (field == recordCode) {
                DefineUlxIntVariable(scope, name, static_cast<int32_t>(languageCode));
            }
        }
    });
    const auto write = [&](std::string_view name, LayoutLength length) {
        if (length) {
            DefineUlxIntVariable(scope, name, ToUlxInteger(*length));
        }
    };
    ForEachLength(record, write);
    // Each side is resolved before it is written. With all = 4, x = 6 and left = 10, the left gets
    // 10, the right 6, and the top and bottom 4.
    write("left_outset", record.outset.ResolveLeft());
    write("top_outset", record.outset.ResolveTop());
    write("right_outset", record.outset.ResolveRight());
    write("bottom_outset", record.outset.ResolveBottom());
}

}  // namespace Welkin

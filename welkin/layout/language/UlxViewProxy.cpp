#include "welkin/layout/language/UlxViewProxy.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Welkin {
namespace {

// Unlike other attributes, these reach a view from the top level of the text too.
constexpr std::string_view kFlagNames[] = {"alwaysL2R", "reverse"};
constexpr std::string_view kGeometryNames[] = {
    "width",          "height",       "max_height",    "inset",         "top_inset",
    "outset",         "top_outset",   "left_outset",   "bottom_outset", "right_outset",
    "horizontal",     "vertical",     "spacing",       "placement",     "child_horizontal",
    "child_vertical", "margin",       "margin_width",  "margin_height", "margin_top",
    "margin_left",    "margin_right", "margin_bottom", "left_offset",   "top_offset"};

struct AxisNames {
    UlxAxis UlxViewProxy::*axis;
    std::string_view position, size, offset;
    std::string_view margins, marginStart, marginEnd;
    std::string_view outsetStart, outsetEnd;
    std::string_view alignment, childAlignment;
};

constexpr AxisNames kAxes[] = {
    {&UlxViewProxy::x, "left", "width", "left_offset", "margin_width", "margin_left", "margin_right", "left_outset",
     "right_outset", "horizontal", "child_horizontal"},
    {&UlxViewProxy::y, "top", "height", "top_offset", "margin_height", "margin_top", "margin_bottom", "top_outset",
     "bottom_outset", "vertical", "child_vertical"},
};

UlxLength ReadLength(const CExpressionScope& scope, std::string_view name, UlxLength fallback = 0) {
    const auto value = FindDefinedUlxInt(scope, name);
    return value ? *value : fallback;
}

// A number that is no code counts as the first code: no alignment, or a column.
template <class Code>
Code ReadCode(const CExpressionScope& scope, std::string_view name, Code last, Code fallback) {
    const UlxLength value = ReadLength(scope, name, static_cast<UlxLength>(fallback));
    return value >= 0 && value <= static_cast<UlxLength>(last) ? static_cast<Code>(value) : Code{};
}

void CopyGeometry(const CExpressionScope& arguments, CExpressionScope& viewScope) {
    for (const std::string_view name : kFlagNames) {
        if (bool flag = false; GetUlxBool(arguments, name, &flag)) {
            DefineUlxIntVariable(viewScope, name, flag);
        }
    }
    for (const std::string_view name : kGeometryNames) {
        if (const auto value = FindDefinedUlxInt(arguments, name)) {
            DefineUlxIntVariable(viewScope, name, *value);
        }
    }
}

void TakeDefaultAlignment(UlxViewProxy& view, const UlxViewProxy& parent, const AxisNames& names) {
    const EUlxAlignment alignment = (parent.*names.axis).childAlignment;
    (view.*names.axis).alignment = alignment;
    if (alignment != EUlxAlignment::kUnset && !IsUlxVariableDefined(view.scope, names.alignment)) {
        DefineUlxIntVariable(view.scope, names.alignment, static_cast<int32_t>(alignment));
    }
}

void ReadAxis(UlxViewProxy& view, const AxisNames& names) {
    const CExpressionScope& scope = view.scope;
    UlxAxis& axis = view.*names.axis;
    const UlxLength margin = ReadLength(scope, names.margins, ReadLength(scope, "margin"));
    axis.size = ReadLength(scope, names.size);
    axis.offset = ReadLength(scope, names.offset);
    axis.marginStart = ReadLength(scope, names.marginStart, margin);
    axis.marginEnd = ReadLength(scope, names.marginEnd, margin);
    axis.outsetStart = ReadLength(scope, names.outsetStart, view.outset);
    axis.outsetEnd = ReadLength(scope, names.outsetEnd, view.outset);
    axis.alignment = ReadCode(scope, names.alignment, EUlxAlignment::kEnd, axis.alignment);
    axis.childAlignment = ReadCode(scope, names.childAlignment, EUlxAlignment::kEnd, axis.childAlignment);
}

void ReadGeometry(UlxViewProxy& view, UlxLength defaultSpacing) {
    const CExpressionScope& scope = view.scope;
    view.placement = ReadCode(scope, "placement", EUlxPlacement::kOverlay, EUlxPlacement::kColumn);
    view.spacing = ReadLength(scope, "spacing", defaultSpacing);
    view.maxHeight = ReadLength(scope, "max_height");
    view.inset = ReadLength(scope, "inset");
    view.topInset = ReadLength(scope, "top_inset");
    view.outset = ReadLength(scope, "outset");
    view.labelWidth = ReadLength(scope, "label_width");
    view.hasLabel = FindDefinedUlxInt(scope, "label_width").has_value();
    GetUlxBool(scope, "reverse", &view.reverse);
    GetUlxBool(scope, "alwaysL2R", &view.alwaysL2R);
    if (view.placement == EUlxPlacement::kOverlay) {
        view.x.childAlignment = EUlxAlignment::kFill;
    }
    for (const AxisNames& names : kAxes) {
        ReadAxis(view, names);
    }
}

void ExportGeometry(UlxViewProxy& view) {
    const auto define = [&](std::string_view name, UlxLength length) {
        DefineUlxIntVariable(view.scope, name, ToUlxInteger(static_cast<double>(length)));
    };
    for (const AxisNames& names : kAxes) {
        const UlxAxis& axis = view.*names.axis;
        define(names.position, axis.position);
        define(names.size, axis.size);
        define(names.outsetStart, axis.outsetStart);
        define(names.outsetEnd, axis.outsetEnd);
    }
    define("max_height", view.maxHeight);
    define("outset", view.outset);
    define("label_width", view.labelWidth);
}

}  // namespace

std::unique_ptr<UlxViewProxy> CreateUlxViewProxy(CGenerator& generator, std::string_view className,
                                                 const CExpressionScope& arguments, const UlxViewProxy* parent) {
    auto view = std::make_unique<UlxViewProxy>();
    view->className = className;
    CopyGeometry(arguments, view->scope);
    if (parent) {
        for (const AxisNames& names : kAxes) {
            TakeDefaultAlignment(*view, *parent, names);
        }
    }
    generator.MeasureView(className, arguments, view->scope);
    ReadGeometry(*view, ReadLength(arguments, "gSpace"));
    return view;
}

UlxObject CreateUlxViews(UlxViewProxy& view, CGenerator& generator, UlxObject parent) {
    ExportGeometry(view);
    const UlxObject object = generator.CreateView(view.className, view.scope, parent);
    for (const auto& child : view.children) {
        CreateUlxViews(*child, generator, object);
    }
    return object;
}

int32_t ToUlxInteger(double length) {
    constexpr double kLargest = std::numeric_limits<int32_t>::max();
    return std::isnan(length) ? 0 : static_cast<int32_t>(std::clamp(length, -kLargest, kLargest));
}

}  // namespace Welkin

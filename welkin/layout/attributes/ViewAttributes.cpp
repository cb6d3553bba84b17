#include "welkin/layout/attributes/ViewAttributes.h"

#include <cmath>

#include "welkin/layout/generator/LayoutView.h"

namespace Welkin {
namespace {

struct TipKeys {
    ETipKind kind;
    AttributeKeys keys;
};

constexpr TipKeys kTips[] = {
    {ETipKind::kTip, {"view_tip_win", "view_tip"}},
    {ETipKind::kTipEnabled, {"view_tip_enabled_win", "view_tip_enabled"}},
    {ETipKind::kTipDisabled, {"view_tip_disabled_win", "view_tip_disabled"}},
    {ETipKind::kHelp, {"view_help_win", "view_help"}},
    {ETipKind::kHelpEnabled, {"view_help_enabled_win", "view_help_enabled"}},
    {ETipKind::kHelpDisabled, {"view_help_disabled_win", "view_help_disabled"}},
};

struct Span {
    double start;
    double end;
};

Span InsideCushions(LayoutLength position, LayoutLength size, double startCushion, double endCushion) {
    const double start = position ? *position + startCushion : 0;
    return {start, size ? start + *size - startCushion - endCushion : start};
}

}  // namespace

CDoubleRect ReadFrameInterior(const UlxGeneratorContext& context, const LayoutView* parent) {
    if (const auto code = FindIntAttribute(context, "frame_interior"); code && parent) {
        const CDoubleRect rect = parent->QueryLayoutRect(*code);
        return {std::trunc(rect.left), std::trunc(rect.top), std::trunc(rect.right), std::trunc(rect.bottom)};
    }
    const UlxLayoutRecord& record = context.record;
    const Span x = InsideCushions(record.left, record.width, ReadCushionLeft(context), ReadCushionRight(context));
    const Span y = InsideCushions(record.top, record.height, ReadCushionTop(context), ReadCushionBottom(context));
    const CDoubleRect frame{x.start, y.start, x.end, y.end};
    return parent ? frame + parent->GetContentRect().TopLeft() : frame;
}

double ReadFrameInteriorWidth(const UlxGeneratorContext& context, const LayoutView* parent) {
    return ReadFrameInterior(context, parent).Width();
}

double ReadFrameInteriorHeight(const UlxGeneratorContext& context, const LayoutView* parent) {
    return ReadFrameInterior(context, parent).Height();
}

double ReadCushionLeft(const UlxGeneratorContext& context, double fallback) {
    return context.record.cushion.ResolveLeft().value_or(fallback);
}

double ReadCushionTop(const UlxGeneratorContext& context, double fallback) {
    return context.record.cushion.ResolveTop().value_or(fallback);
}

double ReadCushionRight(const UlxGeneratorContext& context, double fallback) {
    return context.record.cushion.ResolveRight().value_or(fallback);
}

double ReadCushionBottom(const UlxGeneratorContext& context, double fallback) {
    return context.record.cushion.ResolveBottom().value_or(fallback);
}

void ApplyViewTips(const UlxGeneratorContext& context, LayoutView& view) {
    const ETipPlacement placement = GetIntAttributeAs(context, "tip_placement", kTip_PlaceDefault);
    for (const auto& [kind, keys] : kTips) {
        if (const auto text = FindStringAttribute(context, ChooseKey(context, keys))) {
            view.AddPlacedTip(*text, placement, kind);
        }
    }
}

}  // namespace Welkin

/*
 * Looks up each frame style in one constant table that gives its side widths and its way of
 * painting, so measuring and drawing work from the same row. The inset and outset helpers use only
 * the widths, while DrawFrameStyle switches on the row's look and fetches its colours from the
 * draw tools on every call. The room a style takes and the room it paints can differ, and
 * NeedsBackground tells a caller when they do.
 */
#include "welkin/views/core/CFrameGraphic.h"

#include <algorithm>
#include <iterator>

#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {

namespace {

constexpr CDoubleRect kThin{1, 1, 1, 1};
// This is room taken, not room painted: a kRing style with these insets still gets a ring one unit
// wide.
constexpr CDoubleRect kThick{2, 2, 2, 2};

enum class Look { kNothing, kRing, kRaised, kSunken, kEtched, kTargetRing, kDivider, kGreyDivider };

// DrawFrameStyle calls `color` for every kRing row without testing it, so a new kRing row must
// name one. Other looks leave it null.
struct StyleTraits {
    EFrameStyle style;
    CDoubleRect insets;
    Look look;
    CColor (CDrawTools::*color)() = nullptr;  // Of a plain ring.
};

// The first row must stay the empty style, because FindTraits falls back to it. The order of the
// other rows is free, and if a style were listed twice the first row would win.
constexpr StyleTraits kStyles[] = {
    {kFrameEmpty, {}, Look::kNothing},
    {kFramePrimaryGroup, kThick, Look::kRing, &CDrawTools::GetThemeColor14},
    {kFrameSecondaryGroup, kThick, Look::kRing, &CDrawTools::GetThemeColor14},
    {kFrameSolidDark, kThin, Look::kRing, &CDrawTools::GetBlackColor},
    {kFrameSolidGray, kThin, Look::kRing, &CDrawTools::GetShadowColor},
    {kFrameSolidLight, kThin, Look::kRing, &CDrawTools::GetHighlightColor},
    {kFrameActiveBorder, kThick, Look::kRing, &CDrawTools::GetThemeColor14},
    {kFrameDimBorder, kThick, Look::kRing, &CDrawTools::GetThemeColor15},
    {kFrameOut3D, kThin, Look::kRaised},
    {kFrameIn3D, kThin, Look::kSunken},
    {kFrameScrollerWell, kThin, Look::kRing, &CDrawTools::GetThemeColor14},
    {kFrameEtched, kThick, Look::kEtched},
    {kFrameTargetRing, kThick, Look::kTargetRing},
    {kFramePlacard, kThick, Look::kRing, &CDrawTools::GetThemeColor15},
    {kDividerLeft, {1, 0, 0, 0}, Look::kDivider},
    {kDividerTop, {0, 1, 0, 0}, Look::kDivider},
    {kDividerRight, {0, 0, 1, 0}, Look::kDivider},
    {kDividerBottom, {0, 0, 0, 1}, Look::kDivider},
    {kDividerLeftRight, {1, 0, 1, 0}, Look::kDivider},
    {kDividerTopBottom, {0, 1, 0, 1}, Look::kDivider},
    {kDividerLeftUIB, {1, 0, 0, 0}, Look::kGreyDivider},
    {kDividerTopUIB, {0, 1, 0, 0}, Look::kGreyDivider},
    {kDividerRightUIB, {0, 0, 1, 0}, Look::kGreyDivider},
    {kDividerBottomUIB, {0, 0, 0, 1}, Look::kGreyDivider},
};

// The reference points into the constant table, so it stays valid for the whole run.
const StyleTraits& FindTraits(EFrameStyle style) {
    const auto* found = std::ranges::find(kStyles, style, &StyleTraits::style);
    return found != std::end(kStyles) ? *found : kStyles[0];
}

CPaintState MakeDividerGrey() {
    constexpr double kContrast = 0.24;
    // Without a process the interface counts as fully light.
    const CProcess* process = GetProcess();
    const double lightness = process != nullptr ? process->GetScaleHint() : 1.0;
    // The grey moves away from the nearer extreme, so a lightness from 0 to 1 keeps the result
    // within 0 to 1. Lightness 1.0 gives 0.76, 0.47 gives 0.23, and 0.3 counts as dark and gives
    // 0.54.
    const double value = lightness < kDarkInterfaceBelow ? lightness + kContrast : lightness - kContrast;
    // The multiplication copies one byte into all three channels: 0.76 * 255 is cut to 193, or
    // 0xC1, which becomes 0xC1C1C1.
    return CPaintState((static_cast<CColor>(static_cast<int>(value * 255)) & 0xFF) * 0x010101);
}

CColor ThreeQuartersOf(CColor color) {
    // Multiplying before dividing keeps the precision of whole numbers, and masking first keeps
    // channels from spilling into each other. 0x804020 becomes 0x603018; bits above the low 24 are
    // dropped.
    const auto channel = [color](int shift) { return ((color >> shift & 0xFF) * 3 / 4) << shift; };
    return channel(16) | channel(8) | channel(0);
}

// `mixedCorners` are the top right and the bottom left, where the two colours meet.
void DrawBevel(CSystemPort& port, const CDoubleRect& rect, const CPaintState& topLeft, const CPaintState& bottomRight,
               const CPaintState& mixedCorners) {
    // The eight paints go round the ring, side and corner in turn. Entries 0 to 2 are the top left
    // run, 4 to 6 the bottom right run, and 3 and 7 the corners between them.
    port.FillBorderPieces(
        rect, kThin,
        {&topLeft, &topLeft, &topLeft, &mixedCorners, &bottomRight, &bottomRight, &bottomRight, &mixedCorners});
}

void DrawRoundedRing(CSystemPort& port, const CDoubleRect& rect, const CPaintState& sides, const CPaintState& corners) {
    port.FillBorderPieces(rect, kThin, {&sides, &corners, &sides, &corners, &sides, &corners, &sides, &corners});
}

void DrawSides(CSystemPort& port, const CDoubleRect& rect, const CDoubleRect& insets, const CPaintState& paint) {
    // A side without width gets a null paint, so kDividerLeft passes a paint for the left side
    // alone.
    const auto side = [&paint](double width) { return width > 0 ? &paint : nullptr; };
    port.FillBorderSides(rect, insets, {side(insets.left), side(insets.top), side(insets.right), side(insets.bottom)},
                         BorderCorners::kBottomRightWins);
}

}  // namespace

CDoubleRect GetFrameStyleInsets(EFrameStyle style) {
    return FindTraits(style).insets;
}

void FillFrameStyleInsets(EFrameStyle style, CDoubleRect& insets) {
    insets = GetFrameStyleInsets(style);
}

CDoubleRect GetInsetRectForFrameStyle(const CDoubleRect& rect, EFrameStyle style) {
    return InsetBySides(rect, GetFrameStyleInsets(style));
}

CDoubleRect GetOutsetRectForFrameStyle(const CDoubleRect& rect, EFrameStyle style) {
    return OutsetBySides(rect, GetFrameStyleInsets(style));
}

void OutsetRectByFrameStyle(CDoubleRect& rect, EFrameStyle style) {
    rect = GetOutsetRectForFrameStyle(rect, style);
}

std::optional<CPaintState> GetUIBDividerPaint(EFrameStyle style) {
    return FindTraits(style).look == Look::kGreyDivider ? std::optional(MakeDividerGrey()) : std::nullopt;
}

void DrawFrameStyle(CSystemPort& port, const CDoubleRect& rect, EFrameStyle style) {
    const StyleTraits& traits = FindTraits(style);
    // The draw tools must exist before the first draw, even for a style that paints nothing.
    CDrawTools& tools = *GetDrawTools();
    const CPaintState shadow = tools.GetShadowPaint();
    const CPaintState highlight = tools.GetHighlightPaint();
    switch (traits.look) {
        case Look::kNothing: break;
        case Look::kRing:
            // The ring is one unit wide whatever the row's insets say; a kThick row therefore
            // leaves its inner unit unpainted.
            port.FillBorder(rect, kThin, CPaintState((tools.*traits.color)()), BorderFill::kExactBands);
            break;
        case Look::kRaised: DrawBevel(port, rect, highlight, shadow, highlight); break;
        case Look::kSunken: DrawBevel(port, rect, shadow, highlight, highlight); break;
        case Look::kEtched:
            DrawBevel(port, rect, shadow, highlight, highlight);
            // The second bevel lies one unit further in with the two colours swapped, so dark and
            // light lines run side by side and look like a groove.
            DrawBevel(port, rect.InsetBy(1, 1), highlight, shadow, shadow);
            break;
        case Look::kTargetRing:
            DrawRoundedRing(port, rect, shadow, tools.GetFacePaint());
            // The inner ring's sides are darker than the outer ring's, and its corners take the
            // outer ring's side colour, which softens the step between the two.
            DrawRoundedRing(port, rect.InsetBy(1, 1), CPaintState(ThreeQuartersOf(shadow.GetColor())), shadow);
            break;
        case Look::kDivider: DrawSides(port, rect, traits.insets, tools.GetThemePaint57()); break;
        case Look::kGreyDivider: DrawSides(port, rect, traits.insets, MakeDividerGrey()); break;
    }
}

bool CFrameGraphic::NeedsBackground() const {
    const StyleTraits& traits = FindTraits(style_);
    // Only a ring with two-unit insets leaves room unpainted. Thin rings fill their unit, and the
    // etched and target looks paint two nested rings.
    return traits.look == Look::kRing && traits.insets == kThick;
}

}  // namespace Welkin

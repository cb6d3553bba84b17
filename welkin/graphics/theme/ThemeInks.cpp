// The theme's pattern images, paints and pens.
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {
namespace {

// One row of the tables of paints and pens. The source decides which of the other fields is read:
// color for kPlain, pattern for kInverting. The makers below set just the field that their source
// reads, and the others keep their defaults.
struct InkRule {
    // What a row's number refers to depends on the source: a theme colour, a pattern image, or for
    // kSameAs another entry of the same table.
    enum class Source { kPlain, kInverting, kThemeColor, kPatternImage, kSameAs };

    Source source;
    // The resource that the last three sources take.
    int number = 0;
    CColor color = kBlackColor;
    BitPattern pattern = kSolidPattern;
};
using Source = InkRule::Source;

constexpr InkRule Plain(CColor color) {
    return {.source = Source::kPlain, .color = color};
}

constexpr InkRule Inverting(BitPattern pattern) {
    return {.source = Source::kInverting, .pattern = pattern};
}

constexpr InkRule OfColor(int number) {
    return {.source = Source::kThemeColor, .number = number};
}

constexpr InkRule OfImage(int number) {
    return {.source = Source::kPatternImage, .number = number};
}

constexpr InkRule SameAs(int number) {
    return {.source = Source::kSameAs, .number = number};
}

// Rows stand in the order of their numbers, from 68 to 101, and are found by place alone. Paint 86
// is the same as 72, which takes theme colour 1. Each such reference points to a lower number, so
// following it must come to an end; a row that led back to itself would not.
constexpr auto kPaints = std::to_array<InkRule>({
    Plain(kBlackColor),        // 68
    Plain(kWhiteColor),        // 69
    Inverting(kSolidPattern),  // 70
    Inverting(kGreyPattern),   // 71
    OfColor(1),                // 72
    OfColor(2),                // 73
    OfColor(3),                // 74
    OfColor(4),                // 75
    OfColor(5),                // 76
    OfColor(6),                // 77
    OfColor(7),                // 78
    OfColor(8),                // 79
    OfColor(9),                // 80
    OfColor(10),               // 81
    OfColor(11),               // 82
    OfColor(12),               // 83
    OfImage(66),               // 84
    OfImage(67),               // 85
    SameAs(72),                // 86
    SameAs(73),                // 87
    SameAs(74),                // 88
    OfColor(14),               // 89
    OfColor(15),               // 90
    OfColor(22),               // 91
    OfColor(21),               // 92
    OfColor(22),               // 93
    OfColor(21),               // 94
    OfColor(20),               // 95
    OfColor(21),               // 96
    OfColor(16),               // 97
    OfColor(17),               // 98
    OfColor(18),               // 99
    OfColor(19),               // 100
    OfColor(57),               // 101
});
// Guards the count only: 68 to 101 makes 34 rows.
static_assert(kPaints.size() == kThemePaints.count);

// References here are to pens and not to paints: 120 leads to pen 106, although paint 72 has the
// same colour. Pens 127 and 129 both stand for 113, and so draw in theme colour 8.
constexpr auto kPens = std::to_array<InkRule>({
    Plain(kBlackColor),        // 102
    Plain(kWhiteColor),        // 103
    Inverting(kSolidPattern),  // 104
    Inverting(kGreyPattern),   // 105
    OfColor(1),                // 106
    OfColor(2),                // 107
    OfColor(3),                // 108
    OfColor(4),                // 109
    OfColor(5),                // 110
    OfColor(6),                // 111
    OfColor(7),                // 112
    OfColor(8),                // 113
    OfColor(9),                // 114
    OfColor(10),               // 115
    OfColor(11),               // 116
    OfColor(12),               // 117
    OfImage(66),               // 118
    OfImage(67),               // 119
    SameAs(106),               // 120
    SameAs(107),               // 121
    SameAs(108),               // 122
    OfColor(14),               // 123
    OfColor(15),               // 124
    OfColor(20),               // 125
    SameAs(125),               // 126
    SameAs(113),               // 127
    SameAs(111),               // 128
    SameAs(113),               // 129
    SameAs(111),               // 130
});
// As with the paints, this checks the count, 29 rows for 102 to 130, and not the order.
static_assert(kPens.size() == kThemePens.count);

}  // namespace

// This theme has none, so the paints and pens made of them are solid black.
BitmapHandle CDrawTools::MakePatternImage(int /*number*/) {
    return {};
}

// Looks up the row and builds the paint from its source. Colours, images and other paints are
// fetched through the getters by number, so a paint takes whatever the theme gives for them.
CPaintState CDrawTools::MakePaint(int number) {
    const InkRule& rule = kPaints.at(kThemePaints.IndexOf(number));
    switch (rule.source) {
        // The effect comes from the transfer mode, so the row names no colour.
        case Source::kInverting: return CPaintState::CPaintStateFromPattern(rule.pattern, TransferMode::kInvert);
        case Source::kThemeColor: return CPaintState(GetColor(rule.number));
        case Source::kPatternImage: return CPaintState::CPaintStateFromImage(GetPatternImage(rule.number));
        // The result is a copy of the other paint, and copies share one record with its GDI
        // objects.
        case Source::kSameAs: return GetPaint(rule.number);
        // Leaves the switch for the return below, which uses the row's own colour. There is no
        // default label, so that the compiler can warn about a source that has no case.
        case Source::kPlain: break;
    }
    return CPaintState(rule.color);
}

// The counterpart of MakePaint, with the table of pens. A new source needs a case in both methods.
CPenState CDrawTools::MakePen(int number) {
    const InkRule& rule = kPens.at(kThemePens.IndexOf(number));
    switch (rule.source) {
        case Source::kInverting: return CPenState::CPenStateFromPattern(rule.pattern, 1, 1, TransferMode::kInvert);
        case Source::kThemeColor: return CPenState(GetColor(rule.number));
        case Source::kPatternImage: return CPenState::CPenStateFromImage(GetPatternImage(rule.number));
        case Source::kSameAs: return GetPen(rule.number);
        case Source::kPlain: break;
    }
    return CPenState(rule.color);
}

}  // namespace Welkin

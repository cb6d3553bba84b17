/*
 * Draws each widget through Paint, which opens a canvas with Begin, moves the coordinates to the
 * widget's corner, runs the widget's own drawing code and closes with End. The outermost Begin
 * creates the canvas, and the matching End copies it to the port within the clip, so nested
 * widgets share one bitmap. Colours come from small tables of theme numbers, looked up by the
 * widget's state. Within a widget the order of the calls is the order of the layers.
 */
#include "welkin/graphics/skin/CWidgetSkin.h"

#include <algorithm>

#include "welkin/graphics/skin/SkinCanvas.h"
#include "welkin/graphics/skin/SkinPath.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {
namespace {

// Colours are given by their number in the theme.
struct Look {
    int fill;
    int outline;
};

struct Looks {
    Look normal;
    Look focused;
    Look pressed;
    Look disabled;

    // The order of the tests is the precedence: a disabled widget looks disabled even when
    // pressed, and a pressed one hides its focus.
    [[nodiscard]] const Look& For(const WidgetState& state) const {
        if (!state.enabled) {
            return disabled;
        }
        if (state.pressed) {
            return pressed;
        }
        return state.focused ? focused : normal;
    }
};

// Each table lists normal, focused, pressed and disabled, each as fill and outline. Focus changes
// only the outline: here the fill stays 43 while the outline goes from 44 to 50.
constexpr Looks kButtonLooks{{43, 44}, {43, 50}, {45, 46}, {47, 48}};
constexpr Looks kPopupBoxLooks{{43, 44}, {43, 50}, {45, 50}, {47, 48}};
constexpr Looks kMarkedBoxLooks{{38, 38}, {38, 42}, {39, 39}, {40, 40}};
constexpr Looks kEmptyBoxLooks{{32, 33}, {32, 42}, {34, 35}, {36, 37}};
// A capsule is filled only while it is pressed.
constexpr Looks kCapsuleLooks{{24, 23}, {24, 28}, {24, 24}, {24, 29}};
constexpr Looks kDefaultCapsuleLooks{{26, 25}, {26, 28}, {26, 26}, {26, 29}};
constexpr Look kThumbLook{53, 56};
constexpr int kMarkColor = 41;
constexpr int kChevronColor = 49;
constexpr int kTrackColor = 52;
constexpr int kDialColor = 60;

CColor ThemeColor(int number) {
    return GetDrawTools()->GetColor(number);
}

Gdiplus::Color FillColor(int number) {
    return ToGdiplusColor(ThemeColor(number));
}

Gdiplus::Color MarkColor(const WidgetState& state) {
    // On a disabled widget the mark is about half transparent, so the box's fill shows through it.
    return ToGdiplusColor(ThemeColor(kMarkColor), state.enabled ? 0xFF : 0x80);
}

void DrawFace(SkinCanvas& canvas, const SkinPath& path, const Look& look) {
    canvas.Fill(path, FillColor(look.fill));
    canvas.Outline(path, ThemeColor(look.outline));
}

// From one unit outside, so that the smoothed edge of the fill does not show.
CDoubleRect Backdrop(const CDoublePoint& size) {
    return {-1, -1, size.x, size.y};
}

// The 12 units that a check box or a radio button covers of its cell of 16.
CDoubleRect MarkBox(const CDoublePoint& size) {
    constexpr double kCell = 16;
    // In a rectangle 20 high the cell moves down by (20 - 16) / 2 = 2, so the box spans 2 to 14
    // across and 4 to 16 down. A rectangle lower than 16 gets no shift, rather than a negative
    // one.
    return CDoubleRect(0, 0, kCell, kCell).InsetBy(2, 2).OffsetBy(0, std::max(size.y - kCell, 0.0) / 2);
}

}  // namespace

CWidgetSkin::CWidgetSkin(std::optional<CColor> background, const CDoubleRect& clip, CSystemPort& port)
    : background_(background ? *background : GetDrawTools()->GetFaceColor()), clip_(clip), port_(port) {}

// Defined here because destroying the canvas pointer needs the complete SkinCanvas type, which the
// header only declares.
CWidgetSkin::~CWidgetSkin() = default;

void CWidgetSkin::Begin(const CDoubleRect& rect) {
    // Only the outermost rectangle sizes the bitmap, so it has to cover the widgets drawn inside
    // the pair.
    if (nesting_ == 0) {
        canvas_ = std::make_unique<SkinCanvas>(port_, rect);
    }
    ++nesting_;
}

void CWidgetSkin::End() {
    // An End without a Begin does nothing, and an inner End merely lowers the count.
    if (nesting_ == 0 || --nesting_ > 0) {
        return;
    }
    // Moving the canvas into a local leaves the member empty and frees the bitmap on leaving this
    // statement, whether or not it was copied.
    if (const std::unique_ptr<SkinCanvas> canvas = std::move(canvas_); canvas->IsUsable()) {
        canvas->CopyBack(clip_);
    }
}

// `draw` gets the canvas and the widget's size, and draws from the widget's corner.
template <typename Drawing>
void CWidgetSkin::Paint(const CDoubleRect& rect, const Drawing& draw) {
    Begin(rect);
    // A canvas can be unusable, for instance for an empty rectangle. Drawing is then skipped, but
    // End must still run to keep the count balanced.
    if (canvas_->IsUsable()) {
        // Done for each widget, as a nested one has a corner of its own within the shared bitmap.
        canvas_->PlaceWidget(rect);
        draw(*canvas_, rect.Size());
    }
    End();
}

void CWidgetSkin::DrawButton(const CDoubleRect& rect, const WidgetState& state) {
    Paint(rect, [&](SkinCanvas& canvas, const CDoublePoint& size) {
        canvas.FillBackground();
        // Laid over the theme's background paint, which shows through if this colour is partly
        // transparent.
        canvas.Fill(Backdrop(size), background_);
        // The outline is centred on the path, so the path stops one unit short: a widget 80 wide
        // gets a path from 0 to 79, and its last line still falls inside.
        DrawFace(canvas, SkinPath::MakeRoundedRectPath({0, 0, size.x - 1, size.y - 1}), kButtonLooks.For(state));
    });
}

void CWidgetSkin::DrawPushButton(const CDoubleRect& rect, const WidgetState& state) {
    Paint(rect, [&](SkinCanvas& canvas, const CDoublePoint& size) {
        constexpr double kEndLengthPerHeight = 0.75;
        canvas.FillBackground();
        canvas.Fill(Backdrop(size), background_);
        const CDoubleRect face(1, 1, size.x - 1, size.y - 1);
        // A widget 22 high has a face 20 high, and so ends 15 long.
        const SkinPath capsule = SkinPath::MakeHorizontalCapsule(face, kEndLengthPerHeight * face.Height());
        const Look& look = (state.isDefault ? kDefaultCapsuleLooks : kCapsuleLooks).For(state);
        if (state.pressed) {
            canvas.Fill(capsule, FillColor(look.fill));
        }
        canvas.Outline(capsule, ThemeColor(look.outline));
    });
}

void CWidgetSkin::DrawCheckBox(const CDoubleRect& rect, CheckState check, const WidgetState& state) {
    Paint(rect, [&](SkinCanvas& canvas, const CDoublePoint& size) {
        constexpr float kTickWidth = 2;
        const bool checked = check == CheckState::kChecked;
        const CDoubleRect box = MarkBox(size);
        canvas.Fill(Backdrop(size), background_);
        DrawFace(canvas, SkinPath::MakeRoundedRectPath(box), (checked ? kMarkedBoxLooks : kEmptyBoxLooks).For(state));
        if (checked) {
            const auto [x, y] = box.TopLeft();
            // With the box's corner at (2, 2) the tick runs from (4, 7) down to (7, 10) and up to
            // (12, 5).
            canvas.Stroke(SkinPath::MakePolyline({{x + 2, y + 5}, {x + 5, y + 8}, {x + 10, y + 3}}), MarkColor(state),
                          kTickWidth);
        }
    });
}

void CWidgetSkin::DrawRadioButton(const CDoubleRect& rect, bool selected, const WidgetState& state) {
    Paint(rect, [&](SkinCanvas& canvas, const CDoublePoint& size) {
        constexpr double kDotInset = 4;
        const CDoubleRect box = MarkBox(size);
        canvas.Fill(Backdrop(size), background_);
        DrawFace(canvas, SkinPath::MakeEllipse(box), (selected ? kMarkedBoxLooks : kEmptyBoxLooks).For(state));
        if (selected) {
            // Insetting the box of 12 by 4 on each side leaves a dot 4 across.
            canvas.Fill(SkinPath::MakeEllipse(box.InsetBy(kDotInset, kDotInset)), MarkColor(state));
        }
    });
}

void CWidgetSkin::DrawPopupBox(const CDoubleRect& rect, const WidgetState& state) {
    Paint(rect, [&](SkinCanvas& canvas, const CDoublePoint& size) {
        constexpr double kChevronFromRight = 8;
        const CDoubleRect face(1, 1, size.x - 1, size.y - 1);
        canvas.Fill(Backdrop(size), background_);
        DrawFace(canvas, SkinPath::MakeRoundedRectPath(face), kPopupBoxLooks.For(state));
        canvas.Outline(SkinPath::MakeChevron({face.right - kChevronFromRight, face.Center().y - 1}),
                       ThemeColor(kChevronColor));
    });
}

void CWidgetSkin::DrawPopupButton(const CDoubleRect& rect, double arrowWidth, const WidgetState& state) {
    Paint(rect, [&](SkinCanvas& canvas, const CDoublePoint& size) {
        // With a width of 100 and an arrow width of 16, the frame spans 1 to 98 and the arrow part
        // 82 to 98.
        const CDoubleRect frame(1, 1, size.x - 2, size.y - 1);
        const CDoubleRect arrow(frame.right - arrowWidth, frame.top, frame.right, frame.bottom);
        const Look& look = kButtonLooks.For(state);
        canvas.Fill(Backdrop(size), background_);
        // Filled before the frame and the dividing line are drawn, or it would cover the inner
        // half of them.
        canvas.Fill(SkinPath::MakeRightRoundedRect(arrow), FillColor(look.fill));
        canvas.Outline(SkinPath::MakeRightRoundedRect(frame), ThemeColor(look.outline));
        canvas.Outline(SkinPath::MakePolyline({arrow.TopLeft(), {arrow.left, arrow.bottom}}), ThemeColor(look.outline));
        canvas.Outline(SkinPath::MakeChevron(arrow.Center() - CDoublePoint(0, 1)), ThemeColor(kChevronColor));
    });
}

void CWidgetSkin::DrawAngleDial(const CDoubleRect& rect, CDoublePoint& knob) {
    const CDoubleRect dial = rect.InsetBy(1, 1);
    // Knob and dial are both measured from the dial's corner. For a rectangle at (10, 10) that
    // corner is (11, 11), and a knob at (31, 21) becomes (20, 10). The caller's variable is
    // changed, so passing it again unconverted would subtract the corner twice.
    knob -= dial.TopLeft();
    Paint(rect, [&](SkinCanvas& canvas, const CDoublePoint& /*size*/) {
        constexpr CDoubleRect kKnob(-2, -2, 2, 2);
        canvas.Fill(Backdrop(dial.Size()), background_);
        canvas.Outline(SkinPath::MakeEllipse(dial.MovedTo({})), ThemeColor(kDialColor));
        canvas.Fill(SkinPath::MakeEllipse(kKnob + knob), FillColor(kDialColor));
    });
}

void CWidgetSkin::DrawSliderTrack(const CDoubleRect& rect) {
    Paint(rect, [&](SkinCanvas& canvas, const CDoublePoint& size) {
        const CDoubleRect track = rect.MovedTo({});
        canvas.Fill(Backdrop(size), background_);
        // The longer side sets the direction, and a square track counts as vertical. The ends are
        // half the track's thickness long.
        canvas.Fill(size.x > size.y ? SkinPath::MakeHorizontalCapsule(track, size.y / 2)
                                    : SkinPath::MakeVerticalCapsule(track, size.x / 2),
                    FillColor(kTrackColor));
    });
}

void CWidgetSkin::DrawSliderThumb(const CDoubleRect& rect, ThumbDirection direction) {
    // No backdrop is filled here, so whatever the port already shows, such as the track, stays
    // visible around the thumb.
    Paint(rect, [&](SkinCanvas& canvas, const CDoublePoint& /*size*/) {
        const SkinPath thumb = SkinPath::MakeThumbPath(rect.MovedTo({}), direction);
        canvas.Fill(thumb, FillColor(kThumbLook.fill));
        canvas.Stroke(thumb, FillColor(kThumbLook.outline), 1);
    });
}

}  // namespace Welkin

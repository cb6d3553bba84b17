// A missing image draws nothing and reports nothing, so every image that the controls draw is loaded here. The sheet
// is for a person to look at.
#include <functional>
#include <string>
#include <vector>

#include "tests/support/ScopedGdiplus.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ThemedProcess.h"
#include "tests/welkin/graphics/ports/PortTest.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"

namespace Welkin {
namespace {

constexpr int kBrightnessLevels = 4;
// Each pair is a first number and a count, so {206, 5} covers sets 206 to 210. A numbered set
// outside the ranges is not looked at here.
constexpr ThemeRange kDrawnIconSets[] = {{178, 1}, {183, 2}, {206, 5}, {221, 16}, {265, 2}};

struct Picture {
    std::string name;
    CPixmapPair pair;
};

std::vector<Picture> LoadIcons(IconState state) {
    std::vector<Picture> icons;
    for (const auto [first, count] : kDrawnIconSets) {
        for (int number = first; number < first + count; ++number) {
            icons.push_back({std::to_string(number), GetDrawTools()->GetIconSet(number).GetPixmapForState(state)});
        }
    }
    for (const char* name : {"ZoomMinus.png", "ZoomPlus.png", "ZoomBack.png"}) {
        icons.push_back({name, CStateIconSet::CStateIconSetNamed(name).GetPixmapForState(state)});
    }
    return icons;
}

std::vector<Picture> LoadStrips() {
    std::vector<Picture> strips;
    for (int number = kThemePixmapPairs.first; number < kThemePixmapPairs.first + kThemePixmapPairs.count; ++number) {
        strips.push_back({std::to_string(number), GetDrawTools()->GetPixmapPair(number)});
    }
    return strips;
}

void ExpectVisibleAtBothResolutions(const Picture& picture) {
    SCOPED_TRACE(picture.name);
    const CMemoryPixmap* normal = picture.pair.GetPixmap(CPixmapPair::kNormalResolution);
    // A fatal assertion leaves just this function, so a null pointer is not used below and the
    // caller goes on to the next picture.
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(picture.pair.GetPixmap(CPixmapPair::kDoubleResolution)->GetSize(), normal->GetSize() * 2);
    const CColor face = GetDrawTools()->GetFaceColor();
    CImage image(normal->GetWidth(), normal->GetHeight());
    // The face colour is both the background and the colour that counts as unpainted, so a picture
    // that is blank, or blends in wholly, leaves empty bounds and fails.
    ClearImage(image, face);
    image.DrawPixmapPairAt(picture.pair, {}, 0, 0);
    EXPECT_FALSE(PaintedBounds(image, face).IsEmpty());
}

// Lays cells out in rows, from a corner of a port.
class Sheet {
public:
    // In view units. The height just holds the rows: a gap of 5, four widget rows of 26, the
    // sliders and strips in 34 and two icon rows of 26 make 195. Another row or a taller one needs
    // more.
    static constexpr CDoublePoint kSize{620, 196};

    Sheet(CSystemPort& port, double top)
        : port_(port), skin_(std::nullopt, port.GetGlobalBounds(), port), next_(0, top) {
        // The fill needs next_ at the sheet's own corner; StartRow then moves it 5 in and 5 down.
        port_.FillRect(CDoubleRect::FromOriginAndSize(next_, kSize), GetDrawTools()->GetFacePaint());
        StartRow(kGap);
    }

    void AddWidgets(const WidgetState& state) {
        WidgetState asDefault = state;
        asDefault.isDefault = true;
        AddLabel(Cell({60, 20}), LabelColor(state, false),
                 [&](const CDoubleRect& cell) { skin_.DrawButton(cell, state); });
        AddLabel(Cell({76, 22}), LabelColor(state, true),
                 [&](const CDoubleRect& cell) { skin_.DrawPushButton(cell, state); });
        AddLabel(Cell({76, 22}), LabelColor(state, true),
                 [&](const CDoubleRect& cell) { skin_.DrawPushButton(cell, asDefault); });
        skin_.DrawCheckBox(Cell({16, 20}), CheckState::kChecked, state);
        skin_.DrawCheckBox(Cell({16, 20}), CheckState::kUnchecked, state);
        skin_.DrawRadioButton(Cell({16, 20}), true, state);
        skin_.DrawRadioButton(Cell({16, 20}), false, state);
        skin_.DrawPopupBox(Cell({80, 20}), state);
        skin_.DrawPopupButton(Cell({80, 20}), 17, state);
        StartRow(26);
    }

    // Ends without StartRow, so the strips follow on the same row; its height of 34 has to hold
    // the dial's 30.
    void AddSliders() {
        const CDoubleRect dial = Cell({30, 30});
        CDoublePoint knob = dial.Center() + CDoublePoint(6, -6);
        skin_.DrawAngleDial(dial, knob);
        skin_.DrawSliderTrack(Cell({60, 3}));
        skin_.DrawSliderTrack(Cell({3, 30}));
        for (const auto direction : {ThumbDirection::kUp, ThumbDirection::kDown, ThumbDirection::kLeft}) {
            skin_.DrawSliderThumb(Cell({11, 10}), direction);
        }
    }

    void AddPictures(const std::vector<Picture>& pictures, double rowHeight) {
        for (const Picture& picture : pictures) {
            port_.DrawPixmapPair(picture.pair, Cell(CDoublePoint(picture.pair.GetSize())));
        }
        StartRow(rowHeight);
    }

private:
    static constexpr double kGap = 5;

    // Hands out the place at next_ and moves on, so it is called once for each widget. A cell 60
    // wide at x 5 puts the next at 70. Nothing wraps: a row that is too long runs off the right.
    CDoubleRect Cell(const CDoublePoint& size) {
        const CDoubleRect cell = CDoubleRect::FromOriginAndSize(next_, size);
        next_.x += size.x + kGap;
        return cell;
    }

    // The advance counts from the top of the current row, so it must cover the row's tallest cell
    // and the space below it.
    void StartRow(double advance) { next_ = {kGap, next_.y + advance}; }

    // As the push buttons colour their labels, so that a face that hides its label shows here too.
    static CColor LabelColor(const WidgetState& state, bool isCapsule) {
        CDrawTools& tools = *GetDrawTools();
        if (!state.enabled) {
            return tools.GetDisabledTextColor();
        }
        return state.pressed && isCapsule ? tools.GetThemeColor31() : tools.GetHighContrastTextColor();
    }

    void AddLabel(const CDoubleRect& cell, CColor color, const std::function<void(const CDoubleRect&)>& drawFace) {
        // The face goes first, or it would cover the text.
        drawFace(cell);
        CFontState font = GetDrawTools()->GetUIFont();
        font.SetColor(color);
        port_.DrawTextInRectWithFont("&Button", cell, font, kAlign_Center, kAlign_Center, kText_Mnemonic);
    }

    // A reference: the port must outlive the sheet.
    CSystemPort& port_;
    CWidgetSkin skin_;
    CDoublePoint next_;
};

void DrawSheet(CSystemPort& port, double top) {
    Sheet sheet(port, top);
    for (const WidgetState state : {WidgetState{}, {.focused = true}, {.pressed = true}, {.enabled = false}}) {
        sheet.AddWidgets(state);
    }
    sheet.AddSliders();
    sheet.AddPictures(LoadStrips(), 34);
    sheet.AddPictures(LoadIcons(IconState::kNormal), 26);
    sheet.AddPictures(LoadIcons(IconState::kDisabled), 26);
}

TEST(Artwork, EveryImageThatIsDrawnLoadsAndShowsAtEveryBrightness) {
    Testing::ThemedProcess process;
    // The loop counts on the process's own brightness, so the level is set before the pictures are
    // loaded.
    for (process.brightness = 0; process.brightness < kBrightnessLevels; ++process.brightness) {
        SCOPED_TRACE(process.brightness);
        std::ranges::for_each(LoadIcons(IconState::kNormal), ExpectVisibleAtBothResolutions);
        std::ranges::for_each(LoadStrips(), ExpectVisibleAtBothResolutions);
    }
}

TEST(Artwork, TheSheetOfAllWidgetsAndImagesFitsItsBands) {
    // Declared first and so destroyed last, after the images drawn with it.
    const Testing::ScopedGdiplus gdiplus;
    Testing::ThemedProcess process;
    for (const int scale : {1, 2}) {
        const CIntPoint band = CIntPoint(Sheet::kSize) * scale;
        CImage image(band.x, band.y * kBrightnessLevels);
        SetDCScale(image.GetHDC(), scale);
        for (int level = 0; level < kBrightnessLevels; ++level) {
            process.brightness = level;
            // The top is in view units, as the context is scaled; the pixel check below uses band,
            // which is scaled already.
            DrawSheet(image, level * Sheet::kSize.y);
            // The band's last pixel, (1239, 391) at scale 2 and level 0, must still show the face
            // colour. This is checked before the next level is set, while GetFaceColor still
            // answers for this one.
            EXPECT_EQ(PixelAt(image, band.x - 1, (level + 1) * band.y - 1), GetDrawTools()->GetFaceColor());
        }
        // Back to pixels, as the screenshot's rectangle is given in them.
        SetDCScale(image.GetHDC(), 1);
        Testing::Screenshot(image.GetHDC(), {0, 0, band.x, band.y * kBrightnessLevels})
            .Save("widgets-" + std::to_string(scale) + "x");
    }
}

}  // namespace
}  // namespace Welkin

// Getting about in the preview: zooming, panning and fitting, and the key that shows transparency.
#include <algorithm>

#include "tests/support/DialogJourney.h"

namespace Testing {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

class Navigation : public DialogJourney {
protected:
    // Done for the document as it comes; a test that replaces document_ has to call
    // RecordTrueKernel again before Visit.
    Navigation() { RecordTrueKernel(); }

    double ZoomPercent() {
        const std::wstring title = TextOf(Dialog());
        return std::stod(title.substr(title.find(L"@ ") + 2));
    }

    void WaitForZoom(double percent) {
        // The comparison is exact, so pass the percentage just as the title rounds it, such as
        // 66.7.
        WaitUntil("the zoom is " + std::to_string(percent), [&] { return ZoomPercent() == percent; });
    }

    // Whether the photograph as it came shows there, with the given pixel at `point`, give or take a pixel.
    bool ShowsSource(POINT point, POINT pixel, int zoom) {
        constexpr int kSide = 16;
        const Screenshot shown = Look({point.x, point.y, point.x + kSide * zoom, point.y + kSide * zoom});
        const auto matchesFrom = [&](int left, int top) {
            for (int index = 0; index < kSide * kSide; ++index) {
                const int x = index % kSide;
                const int y = index / kSide;
                // One screen pixel stands for each source pixel, the top left one of its zoom by
                // zoom block. Only red is compared, at 8-bit depth.
                const int red = static_cast<int>(shown.At(x * zoom, y * zoom) >> 16);
                if (red != StandIn::Quantize(document_.Sample(left + x, top + y, 0), StandIn::kLargest8)) {
                    return false;
                }
            }
            return true;
        };
        return std::ranges::any_of(std::array{0, 1, 2, 3, 4, 5, 6, 7, 8}, [&](int neighbor) {
            // The nine numbers cover a 3 by 3 square of offsets: 4 is no offset, 5 is one pixel to
            // the right, 0 is one up and one to the left.
            return matchesFrom(pixel.x + neighbor % 3 - 1, pixel.y + neighbor / 3 - 1);
        });
    }

    void WaitForSource(POINT point, POINT pixel, int zoom) {
        WaitUntil("the preview shows that part of the photograph", [&] { return ShowsSource(point, pixel, zoom); });
    }

    // Takes the brightest blue value in a 12 by 12 square just below the preview. It means
    // something only relative to another reading.
    int BrightnessOfStepUpButton() {
        const RECT preview = PreviewArea();
        const Screenshot button = Look({preview.left + 22, preview.bottom + 2, preview.left + 34, preview.bottom + 14});
        uint32_t brightest = 0;
        for (int y = 0; y < button.Height(); ++y) {
            for (int x = 0; x < button.Width(); ++x) {
                brightest = std::max(brightest, button.At(x, y) & 0xFF);
            }
        }
        return static_cast<int>(brightest);
    }
};

TEST_F(Navigation, ZoomsPansAndFits) {
    Visit([&] {
        WaitForPreview();
        input_.Key('P');
        input_.Key(VK_OEM_MINUS, {VK_CONTROL});
        WaitForZoom(66.7);
        input_.Key('1', {VK_CONTROL});
        WaitForZoom(100);
        WaitForSource(ImagePoint(300, 200), {300, 200}, 1);

        input_.Key('Z');
        input_.Click(ImagePoint(400, 300));
        WaitForZoom(200);
        input_.KeyDown(VK_MENU);
        input_.Click(ImagePoint(500, 300));
        input_.KeyUp(VK_MENU);
        WaitForZoom(100);
        // A double click counts as two steps, from 100 over 200 to 300.
        input_.DoubleClick(ImagePoint(400, 300));
        WaitForZoom(300);
        input_.Key('1', {VK_CONTROL});
        WaitForZoom(100);

        // The marquee's height is what limits the zoom.
        const RECT preview = PreviewArea();
        const POINT middle = CenterOf(preview);
        input_.Drag(ImagePoint(380, 200), ImagePoint(420, 400));
        // The marquee is 40 by 200 image pixels, so the zoom is 100 * height / 200 percent: a
        // preview 800 pixels high gives 400%.
        WaitUntil("the marquee fills the preview",
                  [&] { return std::abs(ZoomPercent() - HeightOf(preview) / 2.0) < 10; });
        input_.Click(middle, Button::kRight);
        ChooseItem(L"400%");
        // The centre of the marquee, halfway between (380, 200) and (420, 400), must still be in
        // the middle after the zoom from the menu.
        WaitForSource(middle, {400, 300}, 4);

        // Space has to be down for the whole drag, or the drag would draw a marquee as above. At
        // 400%, 200 screen pixels right and 120 up are 50 and 30 image pixels, so the middle goes
        // from (400, 300) to (350, 330).
        input_.KeyDown(VK_SPACE);
        input_.Drag(middle, Moved(middle, 200, -120));
        input_.KeyUp(VK_SPACE);
        WaitForSource(middle, {350, 330}, 4);

        // Read while a further step up is still possible, to compare with the button at 1600%.
        const int enabledBrightness = BrightnessOfStepUpButton();
        input_.Click(middle, Button::kRight);
        ChooseItem(L"1600%");
        WaitForZoom(1600);
        WaitUntil("the step-up button fades", [&] { return BrightnessOfStepUpButton() < enabledBrightness - 30; });

        input_.DoubleClick(ToolButton(Tool::kHand));
        WaitForZoom(100);

        RECT workArea{};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
        ::SetWindowPos(Dialog(), nullptr, 100, 100, 1200, 900, SWP_NOZORDER);
        // Shrinking the dialog first makes filling the work area something that Ctrl+0 has to
        // bring about.
        WaitUntil("the dialog has shrunk", [&] { return WidthOf(PreviewArea()) < 1000; });
        input_.Key('0', {VK_CONTROL});
        WaitUntil("the dialog fills the work area", [&] {
            const RECT frame = RectOf(Dialog());
            return WidthOf(frame) > WidthOf(workArea) - 16 && HeightOf(frame) > HeightOf(workArea) - 16;
        });
        // The height limits the fit here, so the zoom follows from it alone, within two percentage
        // points.
        EXPECT_NEAR(ZoomPercent(), 100.0 * HeightOf(PreviewArea()) / document_.height, 2);
    });
}

TEST_F(Navigation, HoldingLFadesTransparentAreasToWhite) {
    document_ = StandIn::Convert(document_, document_.mode, /*hasTransparency=*/true);
    for (int y = 0; y < document_.height; ++y) {
        for (int x = 0; x < 200; ++x) {
            document_.SetSample(x, y, document_.Colors(), 0);
        }
    }
    // The constructor did this for the document that has just been replaced.
    RecordTrueKernel();
    Visit([&] {
        WaitForPreview();
        // Wide enough for both colours of a chequerboard.
        const auto isWhite = [&](int left) {
            const POINT corner = ImagePoint(left, 300);
            const Screenshot row = Look({corner.x, corner.y, corner.x + 40, corner.y + 1});
            // At 100%, the samples from column 100 end at column 136, well inside the 200
            // transparent columns.
            return std::ranges::all_of(std::array{0, 9, 18, 27, 36}, [&](int x) { return row.At(x, 0) == kWhite; });
        };
        EXPECT_FALSE(isWhite(100));
        input_.KeyDown('L');
        WaitUntil("the transparent part is white", [&] { return isWhite(100); });
        // The opaque part must keep its colours, or a preview gone white altogether would pass.
        EXPECT_FALSE(isWhite(300));
        input_.KeyUp('L');
        WaitUntil("the transparent part is back", [&] { return !isWhite(100); });
    });
}

}  // namespace
}  // namespace Testing

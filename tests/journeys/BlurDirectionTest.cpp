// Drawing the camera's motion by hand.
#include <algorithm>

#include "tests/support/DialogJourney.h"

namespace Testing {
namespace {

// The camera has moved 40 pixels sideways.
ShakenPhotograph Sweep(const Picture& sharp) {
    constexpr int kSide = 41;
    ZanthDeblur::matrix line(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        std::fill_n(&line(y, 0), kSide, y == kSide / 2 ? 1.0F / kSide : 0.0F);
    }
    return {.name = "swept", .sharp = sharp, .kernel = line, .blurred = Blurred(sharp, line)};
}

class BlurDirection : public DialogJourney {
protected:
    void WaitForStroke(std::wstring_view length, std::wstring_view direction) {
        WaitUntil("the fields show the stroke", [&] {
            const std::vector<HWND> fields = Controls(L"Edit");
            return TextOf(fields.at(0)) == length && TextOf(fields.at(1)) == direction;
        });
    }

    bool ShowsTheSource() {
        return std::ranges::all_of(std::array{100, 250, 400, 550}, [&](int x) {
            const int red = static_cast<int>(ColorAt(ImagePoint(x, 500)) >> 16);
            return red == StandIn::Quantize(document_.Sample(x, 500, 0), StandIn::kLargest8);
        });
    }
};

TEST_F(BlurDirection, AStrokeIsDrawnNudgedAndDeblursTheImage) {
    const ShakenPhotograph swept = Sweep(photograph_.sharp);
    document_ = ToDocument(swept.blurred);
    RecordTrueKernel();  // That of another shake: it is deleted below.

    const StandIn::Outcome outcome = Visit([&] {
        WaitForPreview();
        OpenAdvanced();
        EXPECT_FALSE(ShowsTheSource());
        input_.Key('R');
        WaitUntil("Preview goes off", [&] { return ShowsTheSource(); });
        input_.Key(VK_DELETE);

        input_.Drag(ImagePoint(380, 300), ImagePoint(420, 300));
        WaitForStroke(L"40.0", L"0.0");
        input_.Type(L"]");
        WaitForStroke(L"41.0", L"0.0");
        input_.Key(VK_OEM_6, {VK_CONTROL});
        WaitForStroke(L"41.0", L"359.0");
        input_.Key('Z', {VK_CONTROL});
        WaitForStroke(L"40.0", L"0.0");

        input_.Drag(ImagePoint(100, 400), ImagePoint(100, 100));
        WaitForStroke(L"159.0", L"90.0");
        input_.Key('Z', {VK_CONTROL});
        WaitUntil("the long stroke has gone", [&] { return CountThumbnails() == 1; });
        ClickButton(L"OK");
        WaitUntil(
            "the dialog closes", [&] { return !::IsWindowVisible(Dialog()); }, kComputingPatience);
    });

    EXPECT_EQ(outcome.ending, StandIn::Ending::Finished);
    EXPECT_GT(Gain(swept, ToPicture(document_)), 2.0);
}

}  // namespace
}  // namespace Testing

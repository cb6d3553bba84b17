// Estimation regions on the preview: dragging one out, moving and resizing it, and its knob and buttons.
#include <algorithm>
#include <set>

#include "tests/support/DialogJourney.h"

namespace Testing {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;

class Regions : public DialogJourney {
protected:
    Regions() { RecordTrueKernel(); }

    // Those of two dashes and their gaps, from `start` on in the direction of `step`.
    std::set<uint32_t> ColorsAlong(POINT start, POINT step) {
        constexpr int kLength = 16;
        const Screenshot area = Look({start.x, start.y, start.x + kLength, start.y + kLength});
        std::set<uint32_t> colors;
        for (int index = 0; index < kLength; ++index) {
            colors.insert(area.At(index * step.x, index * step.y));
        }
        return colors;
    }

    // Each edge is looked at between its handles.
    void WaitForFrame(POINT corner, int width, int height) {
        const std::set dashes{kBlack, kWhite};
        WaitUntil("a frame of " + std::to_string(width) + " by " + std::to_string(height) + " shows", [&] {
            return ColorsAlong(Moved(corner, 10, 0), {1, 0}) == dashes &&
                   ColorsAlong(Moved(corner, 10, height), {1, 0}) == dashes &&
                   ColorsAlong(Moved(corner, 0, 10), {0, 1}) == dashes &&
                   ColorsAlong(Moved(corner, width, 10), {0, 1}) == dashes;
        });
    }

    // Answers the info window.
    HWND BeginDrag(POINT from, POINT to) {
        input_.MoveTo(from);
        input_.Press();
        input_.MoveTo(to);
        return WaitForWindow();
    }

    void SetBounds(std::wstring_view size) {
        TypeInto(Controls(L"Edit").at(0), size);
        input_.Key(VK_RETURN);
    }

    void AltClick(POINT point) {
        input_.KeyDown(VK_MENU);
        input_.Click(point);
        input_.KeyUp(VK_MENU);
    }

    void WaitForApplied(bool first, bool second) {
        WaitUntil("the check boxes follow", [&] { return IsApplied(0) == first && IsApplied(1) == second; });
    }

    // Leaves a second kernel of size 41, with a region of 123 by 123 in the middle of the image.
    POINT AddRegion() {
        WaitForPreview();
        OpenAdvanced();
        const POINT corner = ImagePoint(339, 239);
        input_.Drag(corner, Moved(corner, 123, 123));
        WaitForPreview();
        SetBounds(L"41");
        WaitForPreview();
        return corner;
    }
};

TEST_F(Regions, ASmallRegionWarnsAndGrowsAndItsDragsKeepTheirLimits) {
    Visit([&] {
        AddRegion();
        const POINT corner = ImagePoint(100, 100);
        HWND info = BeginDrag(corner, Moved(corner, 60, 60));
        for (const wchar_t* line : {L"W: 60", L"H: 60", L"Region Too Small."}) {
            WaitForText(line, info);
        }
        BYTE alpha = 0;
        ::GetLayeredWindowAttributes(info, nullptr, &alpha, nullptr);
        EXPECT_EQ(alpha, 180);
        WaitUntil("the frame is red", [&] { return ColorsAlong(Moved(corner, 6, 0), {1, 0}).contains(kRed); });
        input_.Release();
        WaitUntilClosed(info);
        WaitForFrame(corner, 123, 123);
        WaitForPreview();

        const POINT knob = Moved(corner, 61, 61);
        info = BeginDrag(knob, Moved(knob, 50, 30));
        WaitForFrame(Moved(corner, 50, 30), 123, 123);
        EXPECT_TRUE(Shows(L"X: 21", info) && Shows(L"Y: 19", info));
        input_.Key(VK_ESCAPE);
        WaitUntilClosed(info);
        input_.Release();
        WaitForFrame(corner, 123, 123);

        const POINT handle = Moved(corner, 123, 123);
        info = BeginDrag(handle, Moved(handle, 40, -80));
        WaitForText(L"W: 163", info);
        WaitForText(L"H: 123", info);
        input_.Release();
        WaitForFrame(corner, 163, 123);
        WaitForPreview();
        input_.Key('Z', {VK_CONTROL});
        WaitForFrame(corner, 123, 123);
    });
}

TEST_F(Regions, TheButtonCancelsAndTheKnobAppliesAndSolos) {
    Visit([&] {
        const POINT corner = AddRegion();
        const POINT knob = Moved(corner, 61, 61);

        // An estimation that takes long enough to be stopped.
        SetBounds(L"199");
        const POINT cancelButton = Moved(knob, 30, 19);
        input_.MoveTo(cancelButton);
        WaitUntil("the progress bar shows", [&] { return (ColorAt(Moved(knob, 16, 18)) & 0xE0E0E0) == 0; });
        WaitForText(L"Cancel the current estimation.");
        input_.Click(cancelButton);
        WaitForFrame(corner, 123, 123);
        WaitUntil("the bounds are back", [&] { return TextOf(Controls(L"Edit").at(0)) == L"41"; });

        // Each at a point of its own, so that no two are a double click.
        input_.Click(knob);
        WaitForApplied(true, false);
        AltClick(Moved(knob, 5, 0));
        WaitForApplied(false, true);
        AltClick(Moved(knob, -5, 0));
        WaitForApplied(true, false);
    });
}

}  // namespace
}  // namespace Testing

// The sliders, fields and switches on the right of the dialog, and undoing what they did.
#include "tests/support/DialogJourney.h"

namespace {

using namespace Testing;

// Works the Bounds and Smoothing controls by pointer and keyboard and checks the values, kernels
// and layout that follow. The helpers find a field by its place among the edit controls each time
// they are called, turn a fraction of a slider into a screen point, and wait for a text to appear.
// The tests change something, wait for it to show and then undo it or press on, so the waits
// between the steps must keep their order.
class Settings : public DialogJourney {
protected:
    HWND Bounds() const { return Controls(L"Edit").at(0); }
    HWND Smoothing() const { return Controls(L"Edit").at(1); }

    // On the slider under a field.
    static POINT OnTrack(HWND field, double fraction) {
        // The track ends 2 pixels right of the field, so a fraction of 0.5 lands at right + 2 -
        // 220 + 110, which is right - 108.
        constexpr int kTrackLength = 220;
        const RECT rect = RectOf(field);
        return {rect.right + 2 - kTrackLength + std::lround(fraction * kTrackLength), rect.bottom + 12};
    }

    void WaitForValue(HWND field, std::wstring_view text) {
        WaitUntil("a field reads " + std::string(text.begin(), text.end()), [&] { return TextOf(field) == text; });
    }

    bool IsChecked(std::wstring_view label) const {
        return ::SendMessageW(FindButton(label), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
};

TEST_F(Settings, NewBoundsAreEstimatedAndCanBeUndone) {
    Visit([&] {
        WaitForPreview();
        OpenAdvanced();
        const std::wstring firstBounds = TextOf(Bounds());

        input_.MoveTo(OnTrack(Bounds(), 0.5));
        input_.Press();
        // The first two points lie beyond the ends of the track and must stop at the limits. The
        // scale is not even: 0.618 reads 55, where an even one would give about 127.
        for (const auto& [fraction, text] : {std::pair{1.05, L"199"}, {-0.05, L"10"}, {0.618, L"55"}}) {
            input_.MoveTo(OnTrack(Bounds(), fraction));
            WaitForValue(Bounds(), text);
        }
        input_.Release();
        WaitForPreview();
        const Screenshot kernelOf55 = Look(Thumbnail(0));

        TypeInto(Bounds(), L"41");
        input_.Key(VK_RETURN);
        WaitUntil(
            "the kernel changes", [&] { return Look(Thumbnail(0)) != kernelOf55; }, kComputingPatience);
        WaitForPreview();
        EXPECT_EQ(TextOf(Bounds()), L"41");

        input_.Key('Z', {VK_CONTROL});
        WaitForValue(Bounds(), L"55");
        WaitUntil("the kernel is back", [&] { return Look(Thumbnail(0)) == kernelOf55; });
        // The whole drag was one step, so going back from 55 skips 10 and 199.
        input_.Key('Z', {VK_CONTROL, VK_MENU});
        WaitForValue(Bounds(), firstBounds);
    });
}

TEST_F(Settings, ADragOfSmoothingIsOneStepAndBackspaceStaysInItsField) {
    RecordTrueKernel();
    Visit([&] {
        EXPECT_EQ(TextOf(Smoothing()), L"30.0");
        input_.Drag(OnTrack(Smoothing(), 0.3), OnTrack(Smoothing(), 0.6));
        WaitForValue(Smoothing(), L"60.0");

        input_.Key('Z', {VK_CONTROL});
        WaitForValue(Smoothing(), L"30.0");
        OpenMenu(L"Edit");
        const MenuItem stepBackward = MenuItems().at(2);
        EXPECT_EQ(stepBackward.text, L"Step Backward");
        // Disabled because the drag left a single step, which has just been undone.
        EXPECT_FALSE(stepBackward.enabled);
        CloseMenu();

        TypeInto(Smoothing(), L"455");
        // Leaves 45 in the field; a Backspace that reached the dialog would delete the only kernel
        // and disable OK.
        input_.Key(VK_BACK);
        input_.Key(VK_RETURN);
        WaitForValue(Smoothing(), L"45.0");
        EXPECT_TRUE(IsEnabled(L"OK"));

        input_.Key(VK_BACK);
        WaitUntil("the only kernel is deleted", [&] { return !IsEnabled(L"OK"); });
    });
}

TEST_F(Settings, ThePanesGiveWayAndTheAdvancedKeysWaitForTheirPane) {
    constexpr wchar_t kRegions[] = L"Show Blur Estimation Regions";
    RecordTrueKernel();
    Visit([&] {
        const LONG advanced = LabelOrigin(L"Advanced").y;
        ClickButton(L"Artifact Suppression");
        WaitUntil("the suppression row goes", [&] { return Controls(L"Edit").size() == 2; });
        EXPECT_EQ(advanced - LabelOrigin(L"Advanced").y, 126 - 80);
        input_.Key('Z', {VK_CONTROL});
        WaitUntil("it is back", [&] { return IsChecked(L"Artifact Suppression") && Controls(L"Edit").size() == 3; });
        EXPECT_EQ(LabelOrigin(L"Advanced").y, advanced);

        // The strip of 15, and 4 below it in each of two panes.
        EXPECT_NEAR(LabelOrigin(L"Detail").y - advanced, 15 + 2 * 4, 3);
        // These must do nothing while the pane is closed. That can be seen only after it opens,
        // where both boxes are still checked.
        input_.Key('S');
        input_.Key('R');
        OpenAdvanced();
        EXPECT_GT(LabelOrigin(L"Detail").y, RectOf(FindButton(kRegions)).bottom);
        EXPECT_TRUE(IsChecked(kRegions));
        EXPECT_TRUE(IsChecked(L"Preview"));

        input_.Key('S');
        WaitUntil("the regions are hidden", [&] { return !IsChecked(kRegions); });
        input_.Key('R');
        WaitUntil("Preview goes off", [&] { return !IsChecked(L"Preview"); });
    });
}

}  // namespace

// The flyout menu, the developers' two dialogs behind it, and the about box.
#include <gmock/gmock.h>

#include "tests/support/DialogJourney.h"

namespace {

using namespace Testing;
using testing::ElementsAre;

// Opens the small windows around the dialog, changes values in them and checks what is kept, shown
// and applied. The developers' entries appear only after a setting is written to the user profile,
// so that call has to come before the visit that needs them. Inside a visit the helpers open a
// window from the flyout, close it and wait until the dialog is active again, because later keys
// go to whichever window is active. Handles are fetched anew for each opening.
class SmallDialogs : public DialogJourney {
protected:
    SmallDialogs() { RecordTrueKernel(); }

    static void OfferDeveloperDialogs() { FreshUserProfile::WriteBehavioralParameters("ui.show_behavioral=true\n"); }

    std::vector<std::wstring> FlyoutItems() {
        input_.Click(FlyoutButton());
        std::vector<std::wstring> texts;
        for (const MenuItem& item : MenuItems()) {
            texts.push_back(item.text);
        }
        CloseMenu();
        return texts;
    }

    HWND OpenFromFlyout(std::wstring_view item, std::wstring_view title) {
        input_.Click(FlyoutButton());
        ChooseItem(item);
        return WaitForWindow(title);
    }

    HWND OpenParameters() { return OpenFromFlyout(L"Behavioral Parameters...", L"Experimental Parameters"); }

    void CloseWith(std::wstring_view button, HWND window) {
        ClickButton(button, window);
        WaitUntilClosed(window);
        WaitUntil("the dialog is active again", [&] { return ::GetForegroundWindow() == Dialog(); });
    }

    void ReadAndCloseAboutBox() {
        const HWND box = WaitForWindow();
        WaitForText(L"Version 13.0", box);
        EXPECT_EQ(WidthOf(ClientRectOf(box)), 400);
        EXPECT_EQ(HeightOf(ClientRectOf(box)), 350);
        // Without this wait the key could go to another window, and the check that the box stays
        // open would prove nothing.
        WaitUntil("the box is active", [&] { return ::GetForegroundWindow() == box; });
        input_.Key('A');
        EXPECT_TRUE(::IsWindowVisible(box));
        input_.Click(Moved(LabelOrigin(L"Zanth\u00AE Deblur", box), 10, -3));
        WaitUntilClosed(box);
    }

    int CountChangedSamples(const StandIn::Document& original, int plane) const {
        int count = 0;
        // Visits one byte per pixel: with 3 bytes to a pixel, plane 1 means offsets 1, 4, 7 and so
        // on. The original must have the size of document_, as both are read at the same offset.
        for (size_t offset = plane; offset < original.pixels.size(); offset += original.PixelBytes()) {
            count += original.pixels[offset] != document_.pixels[offset] ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SmallDialogs, TheFlyoutOffersTheDeveloperDialogsOnlyWhenAsked) {
    Visit([&] { EXPECT_THAT(FlyoutItems(), ElementsAre(L"Load...", L"Save Workspace...", L"Save Duve Vozer...")); });
    OfferDeveloperDialogs();
    Visit([&] {
        EXPECT_THAT(FlyoutItems(), ElementsAre(L"Load...", L"Save Workspace...", L"Save Duve Vozer...",
                                               L"Preferences...", L"Behavioral Parameters..."));
    });
}

TEST_F(SmallDialogs, OnlyTheListedChannelsAreDeblurred) {
    OfferDeveloperDialogs();
    // A copy, because the visit changes document_ in place.
    const StandIn::Document original = document_;
    Visit([&] {
        const HWND parameters = OpenParameters();
        const HWND channels = Controls(L"Edit", parameters).at(2);
        EXPECT_EQ(TextOf(channels), L"1,2,3");
        TypeInto(channels, L"a,2");
        ClickButton(L"OK", parameters);
        AnswerAlert(L"Invalid channels for deconvolution.", L"OK");

        // The refused entry must leave the same window open, since the handles taken earlier are
        // used again.
        WaitForWindow(L"Experimental Parameters");
        TypeInto(channels, L"1");
        CloseWith(L"OK", parameters);
        ClickButton(L"OK");
        WaitUntil(
            "the result is applied", [&] { return !::IsWindowVisible(Dialog()); }, kComputingPatience);
    });

    // Channel 1 in the field is plane 0 in the pixels; the planes of 2 and 3 must stay the same to
    // the byte.
    EXPECT_GT(CountChangedSamples(original, 0), original.width * original.height / 2);
    EXPECT_EQ(CountChangedSamples(original, 1), 0);
    EXPECT_EQ(CountChangedSamples(original, 2), 0);
}

TEST_F(SmallDialogs, ResetShowsItsOwnValuesAndCancelKeepsNone) {
    OfferDeveloperDialogs();
    Visit([&] {
        const auto firstTwoValues = [&](HWND window) {
            return std::vector{TextOf(Controls(L"ComboBox", window).at(0)), TextOf(Controls(L"Edit", window).at(0))};
        };
        HWND parameters = OpenParameters();
        PressReset(parameters);
        // Reset shows None and 2, unlike the Gaussian and 1 expected on reopening, so values that
        // Cancel had kept would be noticed.
        EXPECT_THAT(firstTwoValues(parameters), ElementsAre(L"None", L"2"));
        CloseWith(L"Cancel", parameters);

        parameters = OpenParameters();
        EXPECT_THAT(firstTwoValues(parameters), ElementsAre(L"Gaussian", L"1"));
    });
}

TEST_F(SmallDialogs, TheSourceShowsWithoutTheAccuratePreviewToo) {
    OfferDeveloperDialogs();
    Visit([&] {
        const HWND preferences = OpenFromFlyout(L"Preferences...", L"Preferences");
        ClickButton(L"Enable Accurate Preview", preferences);
        CloseWith(L"OK", preferences);
        WaitForPreview();
        // Turns Preview off, so that the picture shows the source instead of the result.
        ClickButton(L"Preview");

        const auto showsSourceAt = [&](int x, int y) {
            const uint8_t* pixel = &document_.pixels[document_.OffsetOf(x, y)];
            // Packs the bytes as red, green, blue: 0x12, 0x34, 0x56 become 0x123456, the form
            // compared with ColorAt.
            return ColorAt(ImagePoint(x, y)) == (uint32_t{pixel[0]} << 16 | pixel[1] << 8 | pixel[2]);
        };
        WaitUntil("the source shows",
                  [&] { return showsSourceAt(250, 150) && showsSourceAt(370, 280) && showsSourceAt(700, 550); });

        const HWND reopened = OpenFromFlyout(L"Preferences...", L"Preferences");
        const HWND box = FindButton(L"Enable Accurate Preview", reopened);
        EXPECT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        // The box was found unchecked on reopening, so only Reset can have checked it.
        PressReset(reopened);
        EXPECT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    });
}

TEST_F(SmallDialogs, TheAboutBoxOpensFromTheHostAndFromTheHelpMenu) {
    // The reader has to be started before ShowAbout is called, since it is the reader that closes
    // the box.
    input_.Start([&] { ReadAndCloseAboutBox(); });
    EXPECT_EQ(host_.ShowAbout().result, Kolvarium::kSuccess);
    input_.Finish();

    Visit([&] {
        // Once the dialog has settled: a click on its menu bar was seen to open nothing while it was starting.
        WaitForPreview();
        OpenMenu(L"Help");
        ChooseItem(L"About Quellor...");
        ReadAndCloseAboutBox();
    });
}

}  // namespace

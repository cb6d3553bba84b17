// Looking at details: the loupe in its dock and floating over the preview, and two kernels side by side.
#include <cmath>

#include "tests/support/DialogJourney.h"

namespace Testing {
namespace {

// Places of the document.
constexpr POINT kSpoon{360, 290};
constexpr POINT kHandle{200, 250};
constexpr POINT kMiddle{400, 300};

// Tells what a loupe shows by comparing its pixels with the blurred and the sharp photograph,
// since the screen offers no other sign. Tests describe a loupe as a View, send it somewhere and
// poll WaitUntilShows until the expected picture is there.
class LoupeJourney : public DialogJourney {
protected:
    // kSomethingElse also covers passing states, such as a loupe that is still on its way or shows
    // another place.
    enum class Seen { kSomethingElse, kSource, kSharp };

    // A loupe's picture on the screen, and what it should be centred on.
    struct View {
        RECT area;
        POINT centre;
        // Screen pixels for each pixel of the document.
        int zoom = 1;
        // Stays null for the docked loupe and the preview; floating loupes and the 2-up view name
        // their own window.
        HWND window = nullptr;
    };

    // Compares the middle of the picture, which no button covers, with the blurred and the sharp photograph.
    Seen WhatShows(const View& view) {
        constexpr double kSameWithin = 1;
        constexpr double kAlikeWithin = 14;
        const Screenshot picture = Look(view.area, view.window);
        const double fromSource = Distance(picture, view, photograph_.blurred[1]);
        const double fromSharp = Distance(picture, view, photograph_.sharp[1]);
        if (fromSource < kSameWithin) {
            return Seen::kSource;
        }
        // The sharp picture must be nearer than the source and also near in itself. Distances of 5
        // to sharp and 9 to the source make kSharp; 20 and 30 do not, because 20 is above the
        // limit of 14.
        return fromSharp < std::min(fromSource, kAlikeWithin) ? Seen::kSharp : Seen::kSomethingElse;
    }

    void WaitUntilShows(Seen seen, const View& view) {
        WaitUntil(seen == Seen::kSharp ? "the loupe is sharp" : "the loupe shows the source",
                  [&] { return WhatShows(view) == seen; });
    }

    POINT ImagePointAt(POINT pixel) const { return ImagePoint(pixel.x, pixel.y); }

    static RECT FloatingPicture(HWND window) {
        const RECT frame = RectOf(window);
        // Cuts off the frame: 2 pixels at each side, 21 at the top and 20 at the bottom. The size
        // checks on the floating window count on the same sums, 4 and 41.
        return {frame.left + 2, frame.top + 21, frame.right - 2, frame.bottom - 20};
    }

    void WaitUntilOver(HWND window, POINT pixel) {
        WaitUntil("the loupe floats over its place", [&] {
            const POINT middle = CenterOf(FloatingPicture(window));
            // One pixel of play allows for the rounding when the middle of an odd size is taken.
            return std::abs(middle.x - ImagePointAt(pixel).x) <= 1 && std::abs(middle.y - ImagePointAt(pixel).y) <= 1;
        });
    }

    // The 2-up view, once it shows its pictures.
    HWND CompareWith(int index) {
        const POINT thumbnail = CenterOf(Thumbnail(index));
        input_.KeyDown(VK_CONTROL);
        input_.Click(thumbnail);
        input_.KeyUp(VK_CONTROL);
        const HWND window = WaitForWindow();
        // The window can exist before its contents do; the label shows that they have arrived.
        WaitForText(L"Smoothing:", window);
        return window;
    }

    static RECT TwoUpPicture(HWND window, int side) {
        // Side 0 is the left picture and 1 the right. They start 519 pixels apart and are 512
        // wide, which leaves 7 between them.
        const POINT corner = {RectOf(window).left + 5 + side * 519, RectOf(window).top + 21};
        return {corner.x, corner.y, corner.x + 512, corner.y + 410};
    }

private:
    // The root mean square in green, from 0 to 255, for the best of the alignments that rounding can give.
    static double Distance(const Screenshot& picture, const View& view, const ZanthDeblur::matrix& green) {
        // Covers about 200 by 112 screen pixels at any zoom. At 4x that is 25 and 14 document
        // pixels each way, 1400 samples instead of 22400. The picture must be at least that large,
        // and the centre far enough from the photograph's border.
        const int reachX = 100 / view.zoom;
        const int reachY = 56 / view.zoom;
        double best = 255;
        // Tries nine alignments and keeps the best, so a loupe that is one pixel off through
        // rounding is still recognized.
        for (const int shiftY : {-1, 0, 1}) {
            for (const int shiftX : {-1, 0, 1}) {
                double sum = 0;
                for (int y = -reachY; y < reachY; ++y) {
                    for (int x = -reachX; x < reachX; ++x) {
                        const uint32_t shown =
                            picture.At(picture.Width() / 2 + x * view.zoom, picture.Height() / 2 + y * view.zoom);
                        // The matrix takes the row first, then the column.
                        const double expected = 255 * green(view.centre.y + y + shiftY, view.centre.x + x + shiftX);
                        sum += std::pow((shown >> 8 & 0xFF) - expected, 2);
                    }
                }
                best = std::min(best, std::sqrt(sum / (4 * reachX * reachY)));
            }
        }
        return best;
    }
};

TEST_F(LoupeJourney, TheDockedLoupeGoesWhereItIsSentAndSharpensThere) {
    RecordTrueKernel();
    Visit([&] {
        WaitForPreview();
        const RECT area = LoupeArea();
        // Taken before the click, so the measured time can only come out too long, never too
        // short. The unsigned subtraction stays right even if the counter wraps in between.
        const DWORD clicked = ::GetTickCount();
        input_.Click(ImagePointAt(kSpoon));
        WaitUntil("the loupe moves", [&] { return WhatShows({area, kSpoon}) != Seen::kSomethingElse; });
        EXPECT_GE(::GetTickCount() - clicked, 280u) << "it must leave time for a double click";
        WaitUntilShows(Seen::kSharp, {area, kSpoon});

        // Held for a drag, it shows the source.
        input_.MoveTo(CenterOf(area));
        input_.Press();
        WaitUntilShows(Seen::kSource, {area, kSpoon});
        input_.Release();

        const POINT lock{area.right - 16, area.bottom + 11};
        input_.MoveTo(lock);
        // The help text proves that the pointer is on the lock before it is clicked.
        WaitForText(L"Unlock the preview in the Detail loupe");
        input_.Click(lock);
        // A move without a click: once unlocked, the loupe follows the pointer.
        input_.MoveTo(ImagePointAt(kHandle));
        WaitUntilShows(Seen::kSharp, {area, kHandle});

        // The pointer leaves the image to reach the button, and the loupe is expected to stay at
        // the last place it followed.
        input_.Click({area.left + 83, area.bottom + 11});  // "4x"
        WaitUntilShows(Seen::kSharp, {area, kHandle, 4});
    });
}

TEST_F(LoupeJourney, EnhanceEstimatesAgainWhereTheLoupeIsAndThenHasNothingMoreToOffer) {
    Visit([&] {
        WaitForPreview();
        OpenAdvanced();
        const Screenshot firstKernel = Look(Thumbnail(0));
        const POINT enhance{LoupeArea().left + 22, LoupeArea().bottom - 22};
        const auto offersEnhance = [&] {
            // Steps aside and back, so that every poll causes a real move of the mouse and the
            // help text is worked out afresh.
            input_.MoveTo(Moved(enhance, 1, 0));
            input_.MoveTo(enhance);
            return Shows(L"Estimate a Duve Vozer using the area shown");
        };
        EXPECT_FALSE(offersEnhance());

        input_.Click(ImagePoint(600, 480));
        WaitUntil("Enhance is offered", offersEnhance);
        input_.Click(enhance);
        WaitForPreview();
        EXPECT_FALSE(offersEnhance());
        // The new estimate takes the place of the old one: still a single cell, but with another
        // picture.
        EXPECT_EQ(CountThumbnails(), 1);
        EXPECT_FALSE(Look(Thumbnail(0)) == firstKernel);
    });
}

TEST_F(LoupeJourney, TheLoupeFloatsOverThePreviewUntilItIsDockedAlsoIntoTheNextRun) {
    RecordTrueKernel();
    const StandIn::Outcome outcome = Visit([&] {
        WaitForPreview();
        // Kept for later, when the loupe is back in its dock and must show its picture there
        // again.
        const RECT docked = LoupeArea();
        input_.Click(ImagePointAt(kHandle));
        WaitUntilShows(Seen::kSharp, {docked, kHandle});

        input_.Key('Q');
        const HWND loupe = WaitForWindow();
        WaitUntilOver(loupe, kHandle);
        EXPECT_EQ(WidthOf(RectOf(loupe)), WidthOf(docked) + 4);
        EXPECT_EQ(HeightOf(RectOf(loupe)), HeightOf(docked) + 2 + 41) << "the docked picture has a line at each end";
        EXPECT_NE(::GetWindowLongW(loupe, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        // The zoom buttons belong to the dock and go away with it; their return at the end of the
        // test shows that the loupe is docked again.
        EXPECT_FALSE(Shows(L"4x"));

        input_.Drag(ImagePointAt(kHandle), ImagePointAt(kMiddle));
        WaitUntilOver(loupe, kMiddle);
        WaitUntilShows(Seen::kSharp, {FloatingPicture(loupe), kMiddle, 1, loupe});
        input_.Click(ImagePointAt(kHandle));
        WaitUntilOver(loupe, kHandle);
        WaitUntilShows(Seen::kSharp, {FloatingPicture(loupe), kHandle, 1, loupe});

        // Escape sends the floating loupe back to its dock and leaves the dialog open.
        input_.Key(VK_ESCAPE);
        WaitUntilClosed(loupe);
        WaitUntilShows(Seen::kSharp, {docked, kHandle});

        input_.Click({docked.right - 38, docked.bottom + 11});
        WaitUntilOver(WaitForWindow(), kHandle);
        // Ends the run with the loupe afloat, which is the state that the second visit must find.
        ClickButton(L"OK");
        WaitUntilClosed(Dialog());
    });
    ASSERT_TRUE(outcome.changedPixels);

    Visit([&] {
        const HWND loupe = WaitForWindow();
        // The loupe moves by itself after opening, so its position is no good for a click until it
        // has cleared the middle of the image.
        WaitUntil("the loupe has glided out", [&] { return RectOf(loupe).right < ImagePointAt(kMiddle).x; });
        WaitForPreview();
        input_.Click({RectOf(loupe).left + 13, RectOf(loupe).top + 10});
        WaitUntilClosed(loupe);
        WaitForText(L"4x");
    });
}

TEST_F(LoupeJourney, TwoKernelsAreComparedTunedAndOneIsKept) {
    RecordTrueKernel();
    Visit([&] {
        WaitForPreview();
        input_.Click(ImagePointAt(kMiddle));
        WaitUntilShows(Seen::kSharp, {LoupeArea(), kMiddle});
        OpenAdvanced();
        // Beside the true kernel, a line that spoils the picture.
        input_.Key('R');
        input_.Drag(ImagePoint(100, 100), ImagePoint(100, 140));
        WaitUntil("there are two kernels", [&] { return CountThumbnails() == 2; });
        input_.Key('E');
        input_.Key('P');
        WaitForPreview();

        HWND window = CompareWith(0);
        EXPECT_EQ(WidthOf(RectOf(window)), 1043);
        EXPECT_FALSE(IsEnabled(L"OK"));
        const View left{TwoUpPicture(window, 0), kMiddle, 1, window};
        const View right{TwoUpPicture(window, 1), left.centre, 1, window};
        WaitUntilShows(Seen::kSharp, left);
        // The drawn line gives a picture that is neither the source nor the sharp photograph,
        // hence kSomethingElse.
        WaitUntil("the right side is spoilt", [&] { return WhatShows(right) == Seen::kSomethingElse; });

        // Leaves out the top 60 pixels, where the slider sits: its thumb moves during the drag and
        // would make any two pictures differ.
        const RECT belowPanel{left.area.left, left.area.top + 60, left.area.right, left.area.bottom};
        const Screenshot before = Look(belowPanel, window);
        const POINT thumb{left.area.right - 71, left.area.top + 18};
        input_.MoveTo(thumb);
        input_.Press();
        input_.MoveTo(Moved(thumb, 30, 0));
        input_.MoveTo(Moved(thumb, 60, 0));
        // While the thumb is held the picture stays as it was; only the release brings the new
        // smoothing into it.
        EXPECT_TRUE(Look(belowPanel, window) == before);
        input_.Release();
        WaitUntil("the left side is smoother", [&] { return !(Look(belowPanel, window) == before); });

        // This button keeps the kernel of the left side, with its new smoothing, and closes the
        // view. The other kernel stays in the list but is no longer applied.
        input_.Click({left.area.right - 19, left.area.bottom - 19});
        WaitUntilClosed(window);
        WaitForPreview();
        EXPECT_TRUE(IsApplied(0) && IsSelected(0));
        EXPECT_FALSE(IsApplied(1));
        EXPECT_EQ(TextOf(Controls(L"Edit").at(1)), L"100.0");

        // The whole drag was one step, which Control+Z toggles.
        for (const wchar_t* smoothing : {L"30.0", L"100.0"}) {
            input_.Key('Z', {VK_CONTROL});
            WaitUntil("Smoothing follows", [&] { return TextOf(Controls(L"Edit").at(1)) == smoothing; });
        }
        WaitForPreview();

        // The preview's work, which this change leaves waiting, goes on after a click outside.
        window = CompareWith(1);
        // 200 by 200 pixels around kMiddle, so its middle matches the centre that WhatShows is
        // given below.
        const RECT shown{ImagePoint(300, 200).x, ImagePoint(300, 200).y, ImagePoint(500, 400).x,
                         ImagePoint(500, 400).y};
        // `thumb` was worked out from the first 2-up window, so this relies on the second one
        // opening at the same place.
        input_.Click(Moved(thumb, -10, 0));
        input_.Click({PreviewArea().left + 10, PreviewArea().top + 10});
        WaitUntilClosed(window);
        WaitForPreview();
        // Closing by a click outside keeps the changed smoothing, though no kernel was chosen.
        EXPECT_NE(TextOf(Controls(L"Edit").at(1)), L"100.0");
        input_.Key('S');
        WaitUntil("the preview is sharp", [&] { return WhatShows({shown, left.centre}) == Seen::kSharp; });
    });
}

}  // namespace
}  // namespace Testing

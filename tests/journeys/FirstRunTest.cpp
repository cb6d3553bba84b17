// A photographer's first meeting with the dialog: it finds the shake by itself, and OK, Reset and Cancel do as they
// say.
#include <gmock/gmock.h>

#include <optional>

#include "tests/support/DialogJourney.h"

namespace {

using namespace Testing;
using StandIn::Ending;

class FirstRun : public DialogJourney {
protected:
    // Clear of the status box and of the image's border.
    RECT MiddleOfImage() const {
        const POINT corner = ImagePoint(200, 150);
        return {corner.x, corner.y, corner.x + 300, corner.y + 200};
    }

    // How far the green of the preview's middle is from a picture's, in 8-bit levels.
    static double Distance(const Screenshot& shown, const Picture& picture) {
        double sum = 0;
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                sum += std::abs((shown.At(x, y) >> 8 & 0xFF) - 255 * picture[1](150 + y, 200 + x));
            }
        }
        return sum / (shown.Width() * shown.Height());
    }
};

TEST_F(FirstRun, EstimatesUnpromptedPreviewsAndAppliesOnOk) {
    // With the usual shake, the automatic estimate of this picture wins back nothing that can be measured.
    ShakenPhotograph photograph{.sharp = photograph_.sharp, .kernel = ShakeKernel(kShakes[2])};
    photograph.blurred = Blurred(photograph.sharp, photograph.kernel);
    document_.pixels = ToDocument(photograph.blurred).pixels;

    // The filter asks for pixels before it can have a kernel, so this look cannot come too late.
    std::optional<bool> okAtFirst;
    host_.options.fault = [&](StandIn::Call call) {
        const bool readsPixels = call == StandIn::Call::ReadChannel || call == StandIn::Call::AdvanceState;
        if (readsPixels && !okAtFirst && FindButton(L"OK", ::GetActiveWindow())) {
            okAtFirst = IsEnabled(L"OK", ::GetActiveWindow());
        }
        return Kolvarium::kSuccess;
    };

    std::optional<Screenshot> preview;
    const StandIn::Outcome outcome = Visit([&] {
        EXPECT_EQ(TextOf(Dialog()), L"Quellor (Coffee @ 100.0%)");
        WaitUntil(
            "the preview is being rendered", [&] { return Shows(L"Rendering"); }, kComputingPatience);
        WaitForPreview();
        preview = Look(MiddleOfImage());
        EXPECT_GT(Distance(*preview, photograph.blurred), 2.0);

        input_.Key('P');
        WaitUntil("the source shows", [&] { return Distance(Look(MiddleOfImage()), photograph.blurred) < 0.1; });

        // The pointer may have been left over a control by whatever ran before: on the help line it is over none.
        input_.MoveTo({PreviewArea().left + 100, ClientRectOf(Dialog()).top + 18});
        WaitForText(L"Place mouse over control for help.");
        input_.MoveTo(CenterOf(RectOf(FindButton(L"OK"))));
        WaitForText(L"Commit changes and return to Kolvarium.");
        input_.MoveTo(ToolButton(Tool::kRegion));
        WaitForText(L"More functions will be available");

        ClickButton(L"OK");
        WaitUntil(
            "the result is applied", [&] { return !::IsWindowVisible(Dialog()); }, kComputingPatience);
    });

    EXPECT_EQ(okAtFirst, false);
    ASSERT_EQ(outcome.ending, Ending::Finished);
    EXPECT_EQ(outcome.held, StandIn::Holdings{});
    EXPECT_GT(Gain(photograph, ToPicture(document_)), 1.0);
    EXPECT_LT(Distance(preview.value(), ToPicture(document_)), 1.0) << "the preview must show what OK gives";
    EXPECT_THAT(host_.descriptor->Find<bool>(Welkin::FourCC("autK")), testing::Pointee(true));
}

TEST_F(FirstRun, OnARerunResetStartsOverAndCancelLeavesThePixels) {
    const StandIn::Document original = document_;
    host_.descriptor = StandIn::Descriptor::Automatic();
    const StandIn::Outcome outcome = Visit([&] {
        WaitForPreview();
        const HWND smoothing = Controls(L"Edit").at(1);
        TypeInto(smoothing, L"70");
        input_.Key(VK_RETURN);
        WaitUntil("the entry is taken", [&] { return TextOf(smoothing) == L"70.0"; });

        PressReset();
        WaitForPreview();
        EXPECT_EQ(TextOf(smoothing), L"30.0");

        // Large bounds keep the estimation going for long enough.
        TypeInto(Controls(L"Edit").at(0), L"81");
        input_.Key(VK_RETURN);
        WaitForPreview();
        OpenMenu(L"Edit");
        ChooseItem(L"Start Estimation");
        ClickButton(L"OK");
        AnswerAlert(L"estimation is in progress", L"No");
        ClickButton(L"Cancel");
        WaitUntilClosed(Dialog());
    });

    EXPECT_EQ(outcome.ending, Ending::Cancelled);
    EXPECT_EQ(outcome.held, StandIn::Holdings{});
    EXPECT_TRUE(document_.pixels == original.pixels);
    EXPECT_TRUE(host_.descriptor == StandIn::Descriptor::Automatic());
}

TEST_F(FirstRun, TheDialogReturnsWhereItWasLeft) {
    RecordTrueKernel();
    RECT left{};
    Visit([&] {
        const RECT before = ClientRectOf(Dialog());
        const POINT sizeBox{before.right - 5, before.bottom - 5};
        input_.Drag(sizeBox, Moved(sizeBox, -500, -200));
        WaitUntil("it shrinks", [&] { return WidthOf(ClientRectOf(Dialog())) == WidthOf(before) - 500; });
        // The title bar is the window manager's, and out of reach of the program's own input.
        input_.Ask([&] { ::SetWindowPos(Dialog(), nullptr, 150, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER); });
        WaitUntil("it moves", [&] { return (left = RectOf(Dialog())).left == 150; });
    });

    Visit([&] {
        const RECT now = RectOf(Dialog());
        EXPECT_THAT((std::array{now.left, now.top, now.right, now.bottom}),
                    testing::ElementsAre(left.left, left.top, left.right, left.bottom));
    });
}

}  // namespace

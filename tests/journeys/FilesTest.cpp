// Saving and loading kernels and workspaces, through the file dialogs and by dropping files on the list.
#include <gmock/gmock.h>

#include <fstream>

#include "tests/support/DialogJourney.h"
#include "tests/support/FileDrag.h"
#include "tests/support/Paths.h"

#include <ole2.h>

namespace Testing {
namespace {

namespace fs = std::filesystem;
using StandIn::Ending;

// Drives the dialog's save and load commands through the system's file dialogs and simulated file
// drags, then checks names, alerts, thumbnails and the files on disk. A test hands its steps to
// Visit, which runs them against an open dialog; the ending and the folder are checked once it
// returns. The helpers send input and wait for a visible sign before going on, because the dialog
// reacts in its own time. Load and SaveKernel return as soon as the file dialog is gone, so the
// caller must wait for the thumbnails or the alert that it expects.
constexpr wchar_t kReplaceQuestion[] = L"Loading a workspace will clear your current workspace.";

// Of two grey pictures, in levels.
int LargestDifference(const Screenshot& a, const Screenshot& b) {
    int largest = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            // The cast keeps the lowest byte, which stands for the whole pixel in a grey picture.
            // The bytes are subtracted as int, so 10 against 12 gives -2 and counts as 2. The
            // loops follow the size of `a`, so `b` must be at least as large.
            largest = std::max(largest, std::abs(static_cast<uint8_t>(a.At(x, y)) - static_cast<uint8_t>(b.At(x, y))));
        }
    }
    return largest;
}

class Files : public DialogJourney {
protected:
    Files() { RecordTrueKernel(); }

    // Types the path over the name that the file dialog proposes, and answers that name.
    std::wstring AnswerFileDialog(std::wstring_view title, const fs::path& path) {
        const HWND window = WaitForWindow(title);
        HWND field = nullptr;
        // GetFocus knows only the focus of the thread that calls it, hence the detour through Ask.
        // The field must also belong to this file dialog, or the path would be typed into whatever
        // had the focus before.
        WaitUntil("the name can be typed", [&] {
            field = input_.Ask(::GetFocus);
            return std::ranges::count(Controls(L"Edit", window), field) > 0;
        });
        // Read before typing, which overwrites the proposal.
        const std::wstring proposed = TextOf(field);
        TypeInto(field, path.wstring());
        input_.Key(VK_RETURN);
        WaitUntilClosed(window);
        return proposed;
    }

    // Does not wait for the file, because some callers expect an alert and no file at all.
    std::wstring SaveKernel(const fs::path& path) {
        WaitUntilDialogIsActive();
        OpenMenu(L"File");
        ChooseItem(L"Save Duve Vozer...");
        return AnswerFileDialog(L"Save Duve Vozer", path);
    }

    std::wstring SaveWorkspace(const fs::path& path) {
        WaitUntilDialogIsActive();
        input_.Key('S', {VK_CONTROL});
        const std::wstring proposed = AnswerFileDialog(L"Save Workspace", path);
        // Holds only for a path that is accepted and did not exist before: a refused one would
        // never appear, and an old file would end the wait at once.
        WaitUntil("the workspace is written", [&] { return fs::exists(path); });
        return proposed;
    }

    void Load(const fs::path& path) {
        WaitUntilDialogIsActive();
        input_.Key('O', {VK_CONTROL});
        AnswerFileDialog(L"Load", path);
    }

    void WaitUntilDialogIsActive() {
        WaitUntil("the dialog is active", [&] { return input_.Ask(::GetActiveWindow) == Dialog(); });
    }

    // `answer` deals with the alerts that the drop brings up. Answers what the shell is told.
    DWORD Drop(
        std::vector<fs::path> files, POINT point, const std::function<void()>& answer = [] {}) {
        // Neither the drag nor its Drop is given a position, so the pointer has to be in place
        // first.
        input_.MoveTo(point);
        FileDrag drag(std::move(files));
        drag.Drop();
        // An alert can keep the drop from ending, so it is answered before the wait for the end,
        // not after it.
        answer();
        WaitUntil("the drop ends", [&] { return drag.HasEnded(); });
        return drag.FinalEffect();
    }

    Screenshot PictureOf(int index) { return Look(Thumbnail(index)); }

    // Belongs to the fixture, so its files outlast a single Visit and can be checked or loaded
    // later in the same test.
    TemporaryFolder folder_;
};

// Each save checks the name left by the one before. After notes.txt is refused and held.knl fails,
// the proposal is still picture.png, so neither failure was remembered.
TEST_F(Files, SavesKernelsAndRemembersOnlyNamesThatWereWritten) {
    // A file that another program holds open cannot be replaced.
    const fs::path held = folder_ / "held.knl";
    std::ofstream holder(held);
    Visit([&] {
        WaitForPreview();
        EXPECT_EQ(SaveKernel(folder_ / "shake.knl"), L"Coffee.knl");
        EXPECT_EQ(SaveKernel(folder_ / "picture.png"), L"shake.knl");

        EXPECT_EQ(SaveKernel(folder_ / "notes.txt"), L"picture.png");
        AnswerAlert(L"Can only save as a KNL/PNG file.", L"OK");

        // SaveKernel would not do here: it waits for the file dialog to close, while this one
        // first asks whether to replace the file.
        WaitUntilDialogIsActive();
        OpenMenu(L"File");
        ChooseItem(L"Save Duve Vozer...");
        TypeInto(Controls(L"Edit", WaitForWindow(L"Save Duve Vozer")).back(), held.wstring());
        input_.Key(VK_RETURN);
        WaitUntil("replacing is confirmed", [&] { return FindButton(L"Yes", ::GetForegroundWindow()) != nullptr; });
        ClickButton(L"Yes", ::GetForegroundWindow());
        AnswerAlert(L"The file could not be saved.", L"OK");
        EXPECT_EQ(SaveKernel(folder_ / "last.png"), L"picture.png");

        OpenAdvanced();
        Load(folder_ / "shake.knl");
        WaitForThumbnails(2);
        Load(folder_ / "picture.png");
        WaitForThumbnails(3);
        // Cell 0 is the original, 1 the .knl and 2 the .png. The .knl must come back exactly,
        // while the .png may be one level off in any pixel.
        EXPECT_EQ(PictureOf(1), PictureOf(0));
        EXPECT_LE(LargestDifference(PictureOf(2), PictureOf(0)), 1);
    });
    EXPECT_FALSE(fs::exists(folder_ / "notes.txt"));
}

TEST_F(Files, ASavedWorkspaceComesBackAfterResetOnceThatIsConfirmed) {
    const fs::path workspace = folder_ / "cup.dbw";
    const fs::path empty = folder_ / "empty.dbw";
    std::ofstream(empty).close();
    const StandIn::Outcome outcome = Visit([&] {
        WaitForPreview();
        OpenAdvanced();
        const Screenshot saved = PictureOf(0);
        EXPECT_EQ(SaveWorkspace(workspace), L"Coffee.dbw");

        WaitUntilDialogIsActive();
        PressReset();
        // Without this wait, the next one could be satisfied by the preview from before the reset,
        // and `estimated` would be a picture of the old kernel.
        WaitUntil("the kernel is replaced", [&] { return PictureOf(0) != saved; });
        WaitForPreview();
        const Screenshot estimated = PictureOf(0);

        Load(empty);
        AnswerAlert(L"Unrecognized file format.", L"OK");

        Load(workspace);
        // Not AnswerAlert, which clicks a named button: pressing Enter is what shows which button
        // is the default.
        const HWND question = WaitForWindow(L"Quellor");
        WaitForText(kReplaceQuestion, question);
        input_.Key(VK_RETURN);  // Cancel is the default.
        WaitUntilClosed(question);
        WaitForPreview();
        EXPECT_EQ(PictureOf(0), estimated);

        Load(workspace);
        AnswerAlert(kReplaceQuestion, L"OK");
        WaitUntil("the saved kernel is back", [&] { return PictureOf(0) == saved; });

        // A second kernel is a change since the load, so Escape has something to offer for saving.
        input_.Click(NewKernelButton());
        WaitForThumbnails(2);
        input_.Key(VK_ESCAPE);
        const HWND offer = WaitForWindow(L"Quellor");
        EXPECT_TRUE(FindButton(L"Save", offer) && FindButton(L"Don't Save", offer));
        AnswerAlert(L"Do you want to save the changes", L"Cancel");
        WaitUntilDialogIsActive();
        input_.Key(VK_ESCAPE);
        AnswerAlert(L"Do you want to save the changes", L"Don't Save");
        WaitUntilClosed(Dialog());
    });
    EXPECT_EQ(outcome.ending, Ending::Cancelled);
}

TEST_F(Files, SaveAfterEscapeClosesTheDialogOnlyOnceTheWorkspaceIsWritten) {
    const fs::path workspace = folder_ / "cup.dbw";
    const StandIn::Outcome outcome = Visit([&] {
        // Returns when the file dialog closes, before it is known whether the name was accepted.
        // It starts by waiting for the dialog to be active, so it can be run again after a
        // refusal.
        const auto escapeAndSave = [&](const fs::path& path) {
            WaitUntilDialogIsActive();
            input_.Key(VK_ESCAPE);
            AnswerAlert(L"Do you want to save the changes", L"Save");
            AnswerFileDialog(L"Save Workspace", path);
        };
        ClickButton(L"Artifact Suppression");
        WaitForPreview();

        escapeAndSave(folder_ / "notes.txt");
        AnswerAlert(L"Can only save as a DBW file.", L"OK");
        escapeAndSave(workspace);
        WaitUntilClosed(Dialog());
    });
    // Writing the workspace does not commit the result: the run still counts as cancelled.
    EXPECT_EQ(outcome.ending, Ending::Cancelled);
    EXPECT_TRUE(fs::exists(workspace));
    EXPECT_FALSE(fs::exists(folder_ / "notes.txt"));
}

TEST_F(Files, DroppedKernelsLandAtTheMarkerAndAreNeverReportedAsMoved) {
    const fs::path trueKernel = folder_ / "true.knl";
    const fs::path otherKernel = folder_ / "other.png";
    const fs::path damaged = folder_ / "damaged.knl";
    WritePicture({ShakeKernel(kShakes[1])}, otherKernel);
    std::ofstream(damaged) << "no kernel";
    Visit([&] {
        WaitForPreview();
        OpenAdvanced();
        SaveKernel(trueKernel);
        WaitUntilDialogIsActive();
        const Screenshot truePicture = PictureOf(0);
        const POINT beforeFirst = Moved(CenterOf(Thumbnail(0)), -10, 0);

        EXPECT_EQ(Drop({trueKernel}, DeleteKernelButton()), DROPEFFECT_NONE);
        // No cup.dbw is written in this test, so the refusal cannot come from its contents. One
        // unsuitable name turns down the whole drop, the good kernel included.
        EXPECT_EQ(Drop({trueKernel, folder_ / "cup.dbw"}, beforeFirst), DROPEFFECT_NONE);
        EXPECT_EQ(Drop({folder_ / "TRUE.KNL"}, beforeFirst), DROPEFFECT_NONE);
        // The good kernel comes after the damaged one, and the count of 1 below shows that it is
        // not added either.
        Drop({damaged, trueKernel}, beforeFirst, [&] { AnswerAlert(L"damaged.knl", L"OK"); });
        EXPECT_EQ(CountThumbnails(), 1);

        // Each goes to the marker, so the later one comes first.
        EXPECT_EQ(Drop({trueKernel, otherKernel}, beforeFirst), DROPEFFECT_COPY);
        // Takes the pointer off the cells, where it could bring up an icon and spoil the
        // comparison of whole thumbnails.
        input_.MoveTo(NewKernelButton());
        WaitForThumbnails(3);
        // true.knl goes in front of the original, then other.png in front of both: other, true,
        // original.
        WaitUntil("the kernels are in their places",
                  [&] { return PictureOf(0) != truePicture && PictureOf(1) == truePicture; });

        // Lingering at the end of a list that has outgrown its pane brings the rest into sight.
        Drop({otherKernel, otherKernel, otherKernel}, beforeFirst);
        input_.MoveTo({ListArea().right - 5, ListArea().top + 5});
        const RECT strip{ListArea().left, Thumbnail(0).bottom + 7, ListArea().left + 60, Thumbnail(0).bottom + 22};
        const Screenshot unscrolled = Look(strip);
        // Drop is not called: the drag just hovers at the right end of the list until the scope
        // ends.
        const FileDrag lingering({trueKernel});
        WaitUntil("the list scrolls", [&] { return Look(strip) != unscrolled; });
    });
}

TEST_F(Files, ADroppedWorkspaceEndsAutomaticEstimationAndPlaysBackAlike) {
    const fs::path workspace = folder_ / "cup.dbw";
    Visit([&] {
        WaitForPreview();
        SaveWorkspace(workspace);
    });

    // Copied before the second visit changes the pixels, so that playback starts from the same
    // picture as the dialog did.
    StandIn::Document played = document_;
    host_.descriptor.reset();
    const StandIn::Outcome outcome = Visit([&] {
        WaitForPreview();
        OpenAdvanced();
        Drop({workspace}, CenterOf(ListArea()), [&] { AnswerAlert(kReplaceQuestion, L"OK"); });
        WaitForPreview();
        ClickButton(L"OK");
        WaitUntilClosed(Dialog());
    });
    ASSERT_EQ(outcome.ending, Ending::Finished);
    EXPECT_THAT(host_.descriptor->Find<bool>(Welkin::FourCC("autK")), testing::Pointee(false));

    // Plays what OK has just recorded in the descriptor on the untouched copy, and the pixels must
    // match exactly.
    ASSERT_EQ(host_.Run(played, StandIn::Invocation::Play).ending, Ending::Finished);
    EXPECT_TRUE(played.pixels == document_.pixels);
}

}  // namespace
}  // namespace Testing

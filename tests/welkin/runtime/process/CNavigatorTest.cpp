/*
 * Checks the file dialogs: their type filters, the four-character extension codes, and real save
 * and open dialogs on the screen. RunDialog blocks the test thread, so AnswerDialog first starts a
 * second thread that finds the window by its title and works it. Prepare gives the dialogs a
 * title, a temporary start folder and two file types.
 */
#include "welkin/runtime/process/CNavigator.h"

#include <dlgs.h>
#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include "tests/support/Paths.h"
#include "tests/support/ProcessFixture.h"

namespace Welkin {
namespace {

using namespace std::string_literals;

// Must equal the text after the "=" in the title that Prepare sets, because the helper thread
// looks for the window by this name.
constexpr wchar_t kTitle[] = L"Choose a file";

// Waits for the real dialog, types a name into it unless that is empty, and presses the button until it goes.
std::jthread AnswerDialog(int button, std::wstring typed = {}) {
    // Captures by value, since the parameters are gone by the time the dialog appears. The loop
    // ends when the jthread is destroyed, which asks it to stop and then joins it.
    return std::jthread([=](std::stop_token stop) {
        for (; !stop.stop_requested(); ::Sleep(100)) {
            const HWND dialog = ::FindWindowW(nullptr, kTitle);
            // The window exists before it is shown, so a hidden one is left for the next round.
            if (!dialog || !::IsWindowVisible(dialog)) {
                continue;
            }
            if (!typed.empty()) {
                // Depending on its style, the dialog has the name field as a combo box or as a
                // plain edit control. The text is sent with a limit of one second, so a stuck
                // dialog cannot hang this thread.
                const HWND field =
                    ::GetDlgItem(dialog, cmb13) ? ::GetDlgItem(dialog, cmb13) : ::GetDlgItem(dialog, edt1);
                ::SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()), 0, 1000, nullptr);
            }
            ::PostMessageW(dialog, WM_COMMAND, button, 0);
        }
    });
}

class CNavigatorTest : public Testing::ProcessFixture {
protected:
    void Prepare(CNavigator& dialog) const {
        dialog.SetTitle("$$$/Test/Title=Choose a file");
        dialog.SetDirectory(start_);
        // The order of the two types counts: the filter index is a position in this list.
        dialog.AddFileType(png_);
        dialog.AddFileType(kernel_);
    }

    const FileTypeSpec png_{"$$$/Test/Png=Picture", FourCC("PNGf"), 0, FourCC("png ")};
    const FileTypeSpec kernel_{"Kernel", FourCC("dbKN"), 0, FourCC("knl ")};
    const Testing::TemporaryFolder temporary_;
    // Declared after temporary_ because it reads that folder's path while being initialised.
    const CDirectory start_ = CDirectory::FromEntry(
        CVolEntry::FromWidePath(std::filesystem::path(temporary_.Path()).make_preferred().wstring()));
};

TEST_F(CNavigatorTest, FilterListsTheTypesThatHaveDescriptionAndExtension) {
    COpenFile dialog(nullptr, 0, 0);
    // The literal's suffix keeps the embedded nulls, which end at the first one in a plain wide
    // string.
    EXPECT_EQ(dialog.BuildFilterW(), L"\0\0"s);

    FileTypeSpec picture = png_;
    picture.AddExtension(FourCC("PNG "));
    dialog.AddFileType(picture);
    // Left out for want of a description, as the next type is for want of an extension.
    dialog.AddFileType({"", kAnyFileType, 0, FourCC("txt ")});
    dialog.AddFileType({"No extension", kAnyFileType, 0, 0});
    dialog.AddFileType(kernel_);
    EXPECT_EQ(dialog.BuildFilterW(), L"Picture\0*.png;*.PNG\0Kernel\0*.knl\0\0"s);
}

TEST_F(CNavigatorTest, PreselectedTypeIsCountedAmongTheListedOnes) {
    struct Probe : CNavigator {
        using CNavigator::CNavigator;
        using CNavigator::FindFilterIndex;
    } dialog(nullptr, 0, 0);
    // Takes no place in the filter, so kernel_ counts as 2 and not 3. Positions start at 1, and 0
    // means that nothing matched.
    dialog.AddFileType({"No extension", kAnyFileType, 0, 0});
    Prepare(dialog);

    EXPECT_EQ(dialog.FindFilterIndex(kernel_), 2u);
    // With kAnyFileType the extension alone decides, whatever its case. A definite type that
    // differs, as in the next line, rules the entry out although the extension fits.
    EXPECT_EQ(dialog.FindFilterIndex({"", kAnyFileType, 0, FourCC("PNG ")}), 1u);
    EXPECT_EQ(dialog.FindFilterIndex({"", FourCC("TEXT"), 0, FourCC("png ")}), 0u);
}

TEST_F(CNavigatorTest, ExtensionsArePaddedOrCutToFourCharacters) {
    // Short extensions are filled up with blanks, which the way back drops again; a fifth
    // character is lost.
    EXPECT_EQ(ExtensionToCode("jp"), FourCC("jp  "));
    EXPECT_EQ(ExtensionToCode("tiffs"), FourCC("tiff"));
    EXPECT_EQ(CodeToExtension(FourCC("jp  ")), "jp");
}

TEST_F(CNavigatorTest, SaveDialogAddsTheExtensionAndOverwritesWithoutAskingWhenTold) {
    // The file that "shake" becomes once the extension is added. It already exists, so a question
    // about overwriting would come up if the flag did not suppress it.
    std::ofstream(temporary_ / "shake.knl") << "old";
    CSaveFile dialog(process_.get(), CNavigator::kNoOverwritePrompt, FourCC("test"));
    Prepare(dialog);
    CDirectory folder;
    CUtf8String name = "Untitled.knl";
    const std::jthread user = AnswerDialog(IDOK, L"shake");

    ASSERT_TRUE(dialog.RunDialog(kernel_, folder, name));
    EXPECT_EQ(name, "shake.knl");
    EXPECT_EQ(folder.GetPath(), start_.GetPath());
}

TEST_F(CNavigatorTest, CustomisedDialogCallsItsHookAndCancellingLeavesTheResultsAlone) {
    constexpr uint16_t kTemplate = 100;
    // Has to agree with the label in the dialog template that the number above selects.
    constexpr int kTemplateLabel = 7;
    CSaveFile dialog(process_.get(), 0, FourCC("test"));
    Prepare(dialog);
    dialog.SetTemplate(kTemplate);
    testing::MockFunction<void(HWND, UINT, CNavigator&)> hook;
    EXPECT_CALL(hook, Call).WillOnce([&](HWND extension, UINT, CNavigator& navigator) {
        EXPECT_NE(::GetDlgItem(extension, kTemplateLabel), nullptr);
        // GetCurrent answers the running dialog and is null again once RunDialog returns.
        EXPECT_EQ(&navigator, CSaveFile::GetCurrent());
    });
    CDirectory folder;
    CUtf8String name = "Untitled.knl";
    // A name is typed before cancelling, to show that it does not reach the caller's variables.
    const std::jthread user = AnswerDialog(IDCANCEL, L"other");

    EXPECT_FALSE(dialog.RunDialog(kernel_, folder, name, hook.AsStdFunction()));
    EXPECT_EQ(name, "Untitled.knl");
    EXPECT_EQ(folder.GetPath(), "");
    EXPECT_EQ(CSaveFile::GetCurrent(), nullptr);
}

TEST_F(CNavigatorTest, OpenDialogAnswersTheChosenFile) {
    std::ofstream(temporary_ / L"caf\u00e9.png") << "pixels";
    COpenFile dialog(process_.get(), 0, FourCC("test"));
    Prepare(dialog);
    CFile file;
    const std::jthread user = AnswerDialog(IDOK, L"caf\u00e9.png");

    ASSERT_TRUE(dialog.RunDialog(file));
    // The accented name is compared as wide text, where a detour through a narrow code page would
    // show. The folder's path already ends with a separator.
    EXPECT_EQ(file.GetWidePath(), start_.GetWidePath() + L"caf\u00e9.png");
}

}  // namespace
}  // namespace Welkin

/*
 * Runs the edit field that a sheet opens over an item: its placement, its typing, and the events
 * that end the edit.
 */
#include "welkin/assembled/SheetEditField.h"

#include <gmock/gmock.h>

#include "tests/support/ImagePixels.h"
#include "tests/support/WindowFixture.h"
#include "welkin/views/sheets/CSheet.h"

namespace Welkin {
namespace {

class SheetEditFieldTest : public Testing::WindowFixture {
protected:
    SheetEditFieldTest() { InstallSheetEditField(); }

    SheetEditor& BeginEditing() {
        return *sheet_.BeginEditing({50, 10, 300, 30}, sheet_.GetTextFont(), "old", kAlign_Default, true);
    }

    // This initializer runs before the constructor's body, so window_ and the sheet exist by then.
    // The image is 300 taller than the frame, which gives ScrollBy room to move.
    CSheet& sheet_ = MakePane<CSheet>(OpenWindow(), ViewSetup{.frame = {0, 0, 200, 100},
                                                              .options = kView_Bullseye,
                                                              .binding = kBind_Scrollable,
                                                              .imageSize = {{200, 400}}});
};

TEST_F(SheetEditFieldTest, TypingReplacesTheTextAndReturnGivesTheKeyboardBack) {
    // The second call replaces the first editor, so one child remains and only the later reference
    // is used.
    BeginEditing();
    SheetEditor& editor = BeginEditing();
    EXPECT_EQ(sheet_.CountChildren(), 1u);
    // The item reaches x 300, but the field stops at the sheet's edge at 200.
    EXPECT_EQ(editor.GetEditorPane().GetFrame(), CDoubleRect(49, 10, 200, 31));
    Play([&] {
        input_.Type(L"new");
        input_.Key(VK_RETURN);
    });
    EXPECT_FALSE(sheet_.IsEditing());
    EXPECT_EQ(editor.GetEditedText(), "new");
    EXPECT_TRUE(sheet_.IsCurrentTarget());
}

TEST_F(SheetEditFieldTest, WhateverMovesTheItemOrTheKeyboardEndsTheEdit) {
    CPane& other = MakePane<CPane>(*window_, ViewSetup{.frame = {210, 0, 250, 40}, .options = kView_Bullseye});
    // The causes run in turn on one sheet without a reset, so Deactivate comes last.
    const std::function<void()> causes[] = {[&] { sheet_.SetSize(200, 90); },
                                            [&] {
                                                sheet_.ScrollBy({0, 5});
                                            },
                                            [&] { other.TakeTarget(); }, [&] { sheet_.Deactivate(); }};
    for (const auto& cause : causes) {
        BeginEditing();
        EXPECT_TRUE(sheet_.IsEditing());
        cause();
        // The index of the cause, which holds only while the loop variable is a reference into the
        // array.
        EXPECT_FALSE(sheet_.IsEditing()) << &cause - causes;
    }
}

}  // namespace
}  // namespace Welkin

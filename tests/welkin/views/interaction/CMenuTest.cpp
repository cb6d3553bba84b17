/*
 * Builds menus from framework items and reads them back from the system, to check that the native
 * menu follows each change. Most tests open no window: ReadNative lists the entries after a call,
 * and a MenuTarget records which ids it was asked about and which commands it received.
 * PrepareForDisplay puts the questions, and the target's answer function sets the state of the
 * items through the message. The window tests work popups and menu bars with real keys and clicks,
 * and wait for the menu to show before they choose.
 */
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/WindowFixture.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/CMessenger.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/interaction/CMenuBar.h"
#include "welkin/views/interaction/CTextItem.h"
#include "welkin/views/interaction/KeyShortcutText.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::uint32_t kCommand = CModifierKeys::kCommand;
constexpr std::uint32_t kShift = CModifierKeys::kShift;
constexpr std::uint32_t kAlt = CModifierKeys::kAlt;

// Each entry as the system has it: its text and its state in brackets, or "-".
std::vector<std::string> ReadNative(HMENU menu) {
    std::vector<std::string> entries;
    // For a handle that is no menu the count is -1, so the loop does not run and the list is
    // empty.
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        wchar_t text[100] = L"";
        MENUITEMINFOW info{.cbSize = sizeof(info),
                           .fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING,
                           .dwTypeData = text,
                           .cch = std::size(text)};
        ::GetMenuItemInfoW(menu, position, TRUE, &info);
        // The state is the system's own number: 0 is enabled, 3 is greyed and 8 is checked, so 11
        // means greyed and checked.
        const std::string entry = CUtf8String::FromUtf16(text).ToStdString() + " [" + std::to_string(info.fState) + "]";
        entries.push_back((info.fType & MFT_SEPARATOR) != 0 ? "-" : entry);
    }
    return entries;
}

class MenuTarget : public CMessenger {
public:
    bool HandleMenu(const CMenuMessage& message) override {
        asked.push_back(message.GetID());
        answer(message);
        return true;
    }
    bool HandleCommand(const CCommandMessage& message) override {
        commands.push_back(message.GetID());
        return true;
    }

    // Replaced by tests that want items changed. By default it does nothing, so the message is
    // handled but the items keep the state they have.
    std::function<void(const CMenuMessage&)> answer = [](const CMenuMessage&) {};
    std::vector<CObjID> asked;
    std::vector<CObjID> commands;
};

class Menus : public Testing::ProcessFixture {
protected:
    std::vector<std::string> Native() const { return ReadNative(edit_.GetNativeMenu()); }

    const CObjID editId_ = MakeMenuId("test/menu/edit");
    const CObjID otherId_ = MakeCommandId("test/command/other");
    // Members are built in this order and destroyed in reverse. The bar takes the target's
    // address, and the edit menu needs both the bar and its id, so each has to come after what it
    // uses.
    MenuTarget target_;
    CMenuBar bar_{&target_};
    // What stands before the equals sign is not displayed; the bar shows "&Edit".
    CMenu& edit_ = MakeMenu<CMenu>(bar_, "$$$/test/Edit=&Edit", editId_);
};

TEST_F(Menus, ShortcutsAreSpelledOut) {
    // Modifiers are spelled in the order Ctrl, Shift, Alt. kCommand is written as Ctrl, while
    // kControl adds nothing, so that zero stands alone. A key with no text of its own gives an
    // empty string, and the modifier is dropped with it instead of leaving a lone "Ctrl+".
    const std::pair<KeyShortcut, const char*> cases[] = {
        {{EKey::kZ, kCommand | kAlt}, "Ctrl+Alt+Z"},
        {{EKey::kF12, kShift | kAlt}, "Shift+Alt+F12"},
        {{EKey::kBackspace, kCommand | kShift | kAlt}, "Ctrl+Shift+Alt+Delete"},
        {{EKey::k0, CModifierKeys::kControl}, "0"},
        {{EKey::kCaret, kAlt}, "Alt+^"},
        {{EKey::kRightParen, kShift}, "Shift+)"},
        {{EKey::kSlash, 0}, "/"},
        {{EKey::kQuestion, 0}, "?"},
        {{EKey::kPad1, 0}, "1"},
        {{EKey{165}, 0}, "="},
        {{EKey::kPadEnter, 0}, "Num Enter"},
        {{EKey::kNone, kCommand}, ""},
        {{EKey{5}, kCommand}, ""},
        {{EKey{36}, 0}, ""},
        {{EKey{168}, 0}, ""},
    };
    for (const auto& [shortcut, text] : cases) {
        EXPECT_EQ(GetKeyShortcutText(shortcut), CUtf8String(text));
    }
}

TEST_F(Menus, NativeEntriesShowTextShortcutAndState) {
    auto& redo = MakeMenuItem<CCommandItem>(edit_, "$$$/test/Redo=&Redo", KeyShortcut{EKey::kZ, kCommand | kShift},
                                            kCommandRedo, kMenu_Checked);
    MakeMenuItem<CSeparatorItem>(edit_);
    // The system takes a single ampersand as the mark of an access key, so with this option it is
    // doubled in the native text.
    auto& other = MakeMenuItem<CCommandItem>(edit_, "This & that", otherId_, kMenu_Enabled | kMenu_LiteralAmpersands);
    EXPECT_THAT(Native(), ElementsAre("&Redo\tCtrl+Shift+Z [11]", "-", "This && that [0]"));

    redo.SetEnabled(true);
    other.SetChecked(true);
    // The shortcut follows the text after a tab, which the system uses to set it in a column of
    // its own.
    other.SetKeyShortcut({EKey::kF1, 0});
    EXPECT_THAT(Native(), ElementsAre("&Redo\tCtrl+Shift+Z [8]", "-", "This && that\tF1 [8]"));
    EXPECT_EQ(bar_.FindItemById(otherId_), &other);
    // An empty id matches nothing, although the separator was given no id.
    EXPECT_EQ(bar_.FindItemById({}), nullptr);
}

TEST_F(Menus, AGroupsEntriesComeAndGoInPlace) {
    MakeMenuItem<CTextItem>(edit_, "first", CObjID());
    auto& last = MakeMenuItem<CTextItem>(edit_, "last", CObjID());
    auto* group = new CGroupItem(nullptr);
    // Added before the group is in a menu, so the entry has to appear when the group itself is
    // inserted.
    auto& one = MakeMenuItem<CTextItem>(*group, "one", CObjID());
    edit_.InsertItemAt(1, group);
    // 99 means the end of the group and not of the menu, so "two" lands before "last".
    group->InsertItemAt(99, new CTextItem(nullptr, "two", otherId_));
    EXPECT_THAT(Native(), ElementsAre("first [3]", "one [3]", "two [3]", "last [3]"));
    EXPECT_EQ(last.GetPositionInMenu(), 3U);
    EXPECT_EQ(edit_.FindItemAtPosition(2), edit_.FindItemById(otherId_));
    // Positions count through the whole menu even when a group is asked: "first" is 0 and "one" is
    // 1.
    EXPECT_EQ(group->FindItemAtPosition(1), &one);

    // The item is already in the menu, so this moves it and the entry does not appear twice.
    edit_.PrependItem(&last);
    delete &one;
    EXPECT_THAT(Native(), ElementsAre("last [3]", "first [3]", "two [3]"));
    // The group takes its remaining item along, and the native entry for "two" goes too.
    delete group;
    EXPECT_THAT(Native(), ElementsAre("last [3]", "first [3]"));
}

TEST_F(Menus, WhatAHandlerSetsLastsForOneShowing) {
    MakeMenuItem<CCommandItem>(edit_, "Undo", kCommandUndo, kMenu_DefaultChecked);
    MakeMenuItem<CCommandItem>(edit_, "Redo", kCommandRedo, kMenu_NoDefaultState);
    MakeMenuItem<CCommandItem>(edit_, "Fixed", otherId_, kMenu_NoUpdate | kMenu_Enabled);
    target_.answer = [&](const CMenuMessage& message) {
        message.EnableItem();
        // The menu itself is asked about as well as its items, so without this check the bar would
        // show "Renamed" too.
        if (message.GetID() != editId_) {
            message.SetItemText("Renamed");
        }
    };
    bar_.PrepareForDisplay({});
    EXPECT_THAT(Native(), ElementsAre("Renamed [8]", "Renamed [0]", "Fixed [0]"));
    EXPECT_THAT(ReadNative(bar_.GetNativeMenu()), ElementsAre("&Edit [0]"));

    target_.answer = [](const CMenuMessage&) {};
    bar_.PrepareForDisplay({});
    // With no answer, Undo returns to its own text and its default of greyed and checked, 3 + 8 =
    // 11. kMenu_NoDefaultState lets Redo keep what the last handler set, and kMenu_NoUpdate means
    // that Fixed was not asked about either time.
    EXPECT_THAT(Native(), ElementsAre("Undo [11]", "Renamed [0]", "Fixed [0]"));
    EXPECT_THAT(ReadNative(bar_.GetNativeMenu()), ElementsAre("&Edit [3]"));
}

TEST_F(Menus, APartialUpdateAsksOnlyWhatItNeeds) {
    MakeMenuItem<CCommandItem>(edit_, "Other", otherId_);
    MakeMenuItem<CCommandItem>(edit_, "Undo", KeyShortcut{EKey::kZ, kCommand}, kCommandUndo);
    bar_.PrepareForDisplay({.menusOnly = true});
    // The exchange empties the record, so the second expectation sees just the second update. That
    // one asks about the menu again and about Undo, but not about the item without a shortcut.
    EXPECT_THAT(std::exchange(target_.asked, {}), ElementsAre(editId_));
    bar_.PrepareForDisplay({.shortcutsOnly = true});
    EXPECT_THAT(target_.asked, ElementsAre(editId_, kCommandUndo));
}

TEST_F(Menus, AShortcutChoosesOnlyAnEnabledItemAndDoesNotRepeat) {
    auto& undo = MakeMenuItem<CCommandItem>(edit_, "Undo", KeyShortcut{EKey::kZ, kCommand}, kCommandUndo);
    const auto press = [&](std::uint32_t modifiers, bool repeated = false) {
        return bar_.HandleKeyShortcut(CKeyboardMessage(kMessageKeyDown, {.virtualKey = 'Z'}, modifiers, repeated));
    };
    // Each refused press fails for one reason: here the item is disabled, then Shift is one
    // modifier too many, then the key is repeating.
    EXPECT_FALSE(press(kCommand));
    undo.SetEnabled(true);
    EXPECT_FALSE(press(kCommand | kShift));
    EXPECT_FALSE(press(kCommand, /*repeated=*/true));
    EXPECT_THAT(target_.commands, IsEmpty());
    EXPECT_TRUE(press(kCommand));
    EXPECT_THAT(target_.commands, ElementsAre(kCommandUndo));
}

TEST_F(Menus, TheBarFollowsItsMenus) {
    const CObjID fileId = MakeMenuId("test/menu/file");
    auto* file = new CMenu(fileId, kMenu_Enabled);
    bar_.PrependMenu(file);
    // The menu is already in the bar, so the new text has to reach the bar's native entry as well.
    file->SetText("File");
    EXPECT_THAT(ReadNative(bar_.GetNativeMenu()), ElementsAre("File [0]", "&Edit [3]"));
    EXPECT_EQ(::GetSubMenu(bar_.GetNativeMenu(), 0), file->GetNativeMenu());

    // From here on the fixture's edit_ refers to a deleted menu, so neither it nor Native() may be
    // used in the rest of this test.
    delete &edit_;
    EXPECT_THAT(ReadNative(bar_.GetNativeMenu()), ElementsAre("File [0]"));
    // Removing hands the menu to the caller together with its native menu, which must still exist
    // after its entry has left the bar.
    const std::unique_ptr<CMenu> removed(bar_.RemoveMenuById(fileId));
    EXPECT_THAT(ReadNative(bar_.GetNativeMenu()), IsEmpty());
    EXPECT_TRUE(::IsMenu(removed->GetNativeMenu()));
}

bool MenuShows() {
    // "#32768" is the system's window class for menus. If no such window is found, IsWindowVisible
    // is given null and answers false.
    return ::IsWindowVisible(::FindWindowW(L"#32768", nullptr)) != FALSE;
}

using MenusInAWindow = Testing::WindowFixture;

TEST_F(MenusInAWindow, APopupSendsTheChosenCommandToItsTargetAndNothingWhenDismissed) {
    MenuTarget target;
    // The window is opened here, because the target needs it as supervisor and the pointer
    // position below is taken from it.
    target.SetSupervisor(&OpenWindow());
    target.answer = [](const CMenuMessage& message) { message.EnableItem(); };
    CMenu menu(MakeMenuId("test/menu/context"));
    MakeMenuItem<CCommandItem>(menu, "Undo", kCommandUndo);
    MakeMenuItem<CCommandItem>(menu, "Redo", kCommandRedo);

    const POINT at = CenterOf(*window_);
    const double before = GetTickSeconds();
    const auto popUp = [&] {
        // Alignments of 0 and 1 put the menu's lower left corner at the point, so the menu opens
        // upwards and to the right.
        menu.PopUp(&target, CMouseEvent(CDoublePoint(at.x, at.y), {}, before, kMouseButtonContext, {}), 0.0, 1.0);
    };
    EXPECT_FALSE(menu.ClosedSince(before));
    PlayDuring(popUp, [&] {
        input_.WaitUntil(MenuShows);
        // 20 to the right and 10 up from that corner is the lowest entry, Redo.
        input_.Click({at.x + 20, at.y - 10});
    });
    EXPECT_TRUE(menu.ClosedSince(before));
    EXPECT_NE(menu.GetTarget(), &target);

    PlayDuring(popUp, [&] {
        input_.WaitUntil(MenuShows);
        input_.Key(VK_ESCAPE);
    });
    // The popup dismissed with Escape has added no second command.
    EXPECT_THAT(target.commands, ElementsAre(kCommandRedo));
}

TEST_F(MenusInAWindow, TheBarIsUpdatedAsItOpensAndLeavesTheWindowWhenItGoes) {
    MenuTarget target;
    target.answer = [](const CMenuMessage& message) { message.EnableItem(); };
    auto bar = std::make_unique<CMenuBar>(&target);
    MakeMenuItem<CCommandItem>(MakeMenu<CMenu>(*bar, "&Edit", MakeMenuId("test/menu/edit")), "&Undo", kCommandUndo);
    OpenWindow().SetMenuBar(bar.get());
    Play([&] {
        // Alt+E opens the menu through the mark in "&Edit", and U then picks "&Undo". The item
        // starts out disabled, so U works only because the target was asked and enabled it as the
        // menu opened.
        input_.Key('E', {VK_MENU});
        input_.WaitUntil(MenuShows);
        input_.Key('U');
        input_.WaitUntil([&] { return !target.commands.empty(); });
    });
    EXPECT_THAT(target.commands, ElementsAre(kCommandUndo));

    bar.reset();
    // Destroying the bar has to clear both the window's pointer to it and the native menu, as
    // either would otherwise refer to something that is gone.
    EXPECT_EQ(window_->GetMenuBar(), nullptr);
    EXPECT_EQ(::GetMenu(window_->GetHWND()), nullptr);
}

TEST_F(MenusInAWindow, ABarOutlastsAReopeningAndGivesWayToAnother) {
    CMenuBar first(nullptr);
    CMenuBar second(nullptr);
    MakeMenu<CMenu>(first, "File", MakeMenuId("test/menu/file"));
    MakeMenu<CMenu>(second, "Edit", MakeMenuId("test/menu/edit"));
    CWindow& window = OpenWindow();
    const double plainTop = window.GetFrameInsets().top;
    window.SetMenuBar(&first);
    // The bar takes up height above the client area, which makes the top inset a smaller number.
    EXPECT_LT(window.GetFrameInsets().top, plainTop);

    window.Close();
    window.Open();
    // The window handle is fetched again after reopening, and the same native menu has to be
    // attached to it.
    EXPECT_EQ(::GetMenu(window.GetHWND()), first.GetNativeMenu());

    window.SetMenuBar(&second);
    // The first bar has already been replaced, so detaching it must leave the second one in place.
    first.DetachFromWindow();
    EXPECT_EQ(::GetMenu(window.GetHWND()), second.GetNativeMenu());
    window.RemoveMenuBar();
    EXPECT_EQ(window.GetFrameInsets().top, plainTop);
    // The system destroys a menu along with the window that still carries it, so live handles show
    // that each bar has kept its own.
    EXPECT_TRUE(::IsMenu(first.GetNativeMenu()) && ::IsMenu(second.GetNativeMenu()));
}

TEST(MenuAlignment, ChangesJustAboveEachThird) {
    // The boundary belongs to the lower part: exactly 2/3 is still centred and exactly 1/3 still
    // top, while 0.67 and 0.34 lie just above and move on to the next alignment.
    EXPECT_EQ(GetPopupAlignment(2.0 / 3.0, 1.0 / 3.0), UINT{TPM_CENTERALIGN | TPM_TOPALIGN});
    EXPECT_EQ(GetPopupAlignment(0.67, 0.34), UINT{TPM_RIGHTALIGN | TPM_VCENTERALIGN});
    EXPECT_EQ(GetPopupAlignment(0.0, 1.0), UINT{TPM_LEFTALIGN | TPM_BOTTOMALIGN});
}

}  // namespace
}  // namespace Welkin

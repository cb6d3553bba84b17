#include "welkin/assembled/CComboBox.h"

#include "tests/welkin/controls/ControlFixture.h"
#include "welkin/assembled/CComboPopdown.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Report = std::pair<EChangeKind, std::uint32_t>;

constexpr EChangeKind kChosen = EChangeKind::kChanged;
constexpr EChangeKind kMoved = EChangeKind::kTrackingMoved;

class CComboBoxTest : public Testing::ControlFixture {
protected:
    // 1 Apple, 2 Birch (disabled), 3 a separator, 4 Cedar, 5 CEDAR, 6 Elm.
    void OpenBox(const std::string& attributes = "") {
        OpenLayout(("CDialog(margin: 20) { CComboBox(view_id: 'box', width: 140" + attributes + "); }").c_str());
        box_ = &Find<CComboBox>("box");
        for (const std::string text : {"Apple", "Birch", "", "Cedar", "CEDAR", "Elm"}) {
            const CComboBoxItem::Options options{.disabled = text == "Birch", .separator = text.empty()};
            box_->AppendItem(std::make_unique<CComboBoxItem>(*box_, text.c_str(), options));
        }
        box_->SelectItem(1);
    }

    std::vector<Report> TakeReports() {
        std::vector<Report> reports;
        for (const auto& message : messages_.TakeMessages(CObjID("box"))) {
            if (const auto* numbered = dynamic_cast<const CValMsg<std::uint32_t>*>(message.get())) {
                reports.emplace_back(numbered->GetChangeKind(), numbered->GetValue());
            }
        }
        return reports;
    }

    // The rest is for scripts.
    POINT ButtonPixel() {
        return input_.Ask([&] { return PixelOf(*box_, box_->GetButtonRect().Center()); });
    }
    POINT RowPixel(int number) {
        return input_.Ask([&] {
            return PixelOf(*box_->GetOpenList()->GetAnchorView(), {20, (number - 0.5) * box_->GetEditRect().Height()});
        });
    }
    void WaitForList(bool open) {
        input_.WaitUntil([&] { return (box_->GetOpenList() != nullptr) == open; });
    }
    // A press is a quick click by its age, which on a busy machine may be anything.
    void ClickOpen() {
        const UINT usualTime = ::GetDoubleClickTime();
        ::SetDoubleClickTime(5000);
        input_.Click(ButtonPixel());
        WaitForList(true);
        ::SetDoubleClickTime(usualTime);
    }

    CComboBox* box_ = nullptr;
};

TEST_F(CComboBoxTest, HoldingAndReleasingOnARowChoosesIt) {
    OpenBox();
    Play([&] {
        input_.MoveTo(ButtonPixel());
        input_.Press();
        WaitForList(true);
        for (const int row : {4, 2, 6}) {
            input_.MoveTo(RowPixel(row));
        }
        SleepSeconds(GetDoubleClickSeconds() + 0.1);
        input_.Release();
        WaitForList(false);
    });
    EXPECT_THAT(TakeReports(),
                ElementsAre(Report(kMoved, 4), Report(kMoved, 1), Report(kMoved, 6), Report(kChosen, 6)));
    EXPECT_EQ(box_->GetValue(), 6U);
}

TEST_F(CComboBoxTest, AQuickClickLeavesTheListOpenForAClickOrForKeys) {
    OpenBox(", combo_editable: true, max_items: 4");
    Play([&] {
        ClickOpen();
        input_.Ask([&] {
            EXPECT_EQ(box_->GetOpenList()->GetClientSize().y, 4 * box_->GetEditRect().Height());
            Testing::Screenshot::OfDrawingIn(box_->GetOpenList()->GetWindowHandle()).Save("combo-list");
        });
        input_.Click(RowPixel(4));
        WaitForList(false);
        EXPECT_THAT(input_.Ask([&] { return TakeReports(); }), ElementsAre(Report(kMoved, 4), Report(kChosen, 4)));

        ClickOpen();
        input_.Key(VK_UP);
        input_.Key(VK_END);
        EXPECT_GT(input_.Ask([&] { return box_->GetOpenList()->GetAnchorView()->GetYScrollPosition(); }), 0);
        input_.Key(VK_RETURN);
        WaitForList(false);
    });
    EXPECT_THAT(TakeReports(), ElementsAre(Report(kMoved, 1), Report(kMoved, 6), Report(kChosen, 6)));
    EXPECT_EQ(box_->GetText(), "Elm");
    EXPECT_TRUE(box_->IsEditing());
}

TEST_F(CComboBoxTest, EveryWayOutWithoutAChoicePutsTheOpeningValueBack) {
    OpenBox();
    const std::function<void()> waysOut[] = {
        [&] { input_.Key(VK_ESCAPE); },
        [&] {
            input_.Click(PixelOf(*window_, {5, 5}));
        },
        [&] { input_.Click(ButtonPixel()); },
        [&] {
            input_.Ask([&] { box_->GetOpenList()->MouseLeave(); });
            input_.Key(VK_RETURN);
        },
    };
    for (const auto& leave : waysOut) {
        SCOPED_TRACE(&leave - waysOut);
        Play([&] {
            ClickOpen();
            input_.Key(VK_DOWN);
            EXPECT_EQ(input_.Ask([&] { return box_->GetValue(); }), 4U);
            leave();
            WaitForList(false);
        });
        EXPECT_EQ(box_->GetValue(), 1U);
        EXPECT_THAT(TakeReports(), testing::Each(testing::Key(kMoved)));
    }
}

TEST_F(CComboBoxTest, TypingAndArrowsSelectOnlySelectableItems) {
    OpenBox(", combo_editable: true");
    const auto valueAfterTyping = [&](const wchar_t* text) {
        input_.Key('A', {VK_CONTROL});
        input_.Type(text);
        return input_.Ask([&] { return box_->GetValue(); });
    };
    Play([&] {
        input_.Click(CenterOf(*box_));
        EXPECT_EQ(valueAfterTyping(L"Birch"), 0U);
        EXPECT_EQ(valueAfterTyping(L"CEDAR"), 5U);
        EXPECT_EQ(valueAfterTyping(L"cedar"), 4U);
        input_.Ask([&] { TakeReports(); });
        for (const WORD key : std::initializer_list<WORD>{VK_UP, VK_UP, VK_DOWN, VK_RETURN}) {
            input_.Key(key);
        }
    });
    EXPECT_THAT(TakeReports(), ElementsAre(Report(kChosen, 1), Report(kChosen, 4)));
    EXPECT_EQ(box_->GetText(), "Cedar");
    EXPECT_THAT(messages_.TakeCommands(), testing::Contains(CObjID("box")));
}

TEST_F(CComboBoxTest, ABoxWhoseFieldIsDeletedGoesOnWithoutIt) {
    OpenBox(", combo_editable: true");
    delete box_->FindChildViewByID(kComboBoxEdit);
    EXPECT_FALSE(box_->IsEditable());
    box_->SetText("Cedar");
    box_->SelectAll();
    EXPECT_EQ(box_->GetText(), "");
    box_->SelectItem(4);

    box_->TakeTarget();
    Play([&] { input_.Key(VK_DOWN); });
    EXPECT_THAT(TakeReports(), ElementsAre(Report(kChosen, 5)));
    EXPECT_EQ(box_->GetSelectedItem()->GetText(), "CEDAR");
}

TEST_F(CComboBoxTest, TheValueKeepsItsItemAndAnEmptyBoxStaysShut) {
    OpenBox();
    box_->SelectItem(4);
    box_->PrependItem(std::make_unique<CComboBoxItem>(*box_, "Alder"));
    EXPECT_EQ(box_->GetSelectedItem()->GetText(), "Cedar");
    box_->RemoveItem(0);
    EXPECT_EQ(box_->GetValue(), 4U);

    box_->RemoveAllItems();
    Play([&] {
        input_.Click(ButtonPixel());
        input_.Key(VK_DOWN);
    });
    EXPECT_EQ(box_->GetOpenList(), nullptr);
    EXPECT_THAT(TakeReports(), IsEmpty());
}

}  // namespace
}  // namespace Welkin

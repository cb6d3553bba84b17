#include "welkin/controls/popups/CWellPopup.h"

#include "tests/welkin/controls/DrawnControlFixture.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CWellPopupTest : public Testing::DrawnControlFixture {
protected:
    CWellPopupTest() {
        OpenRow("CWellPopup(view_id: 'well', width: 60, height: 20);");
        well_ = &Find<CWellPopup>("well");
        well_->SetMenu(&menu_);
    }

    CWellPopup* well_;
};

TEST_F(CWellPopupTest, TheWellIsAButtonAndTheArrowOpensTheMenu) {
    Play([&] {
        input_.Click(PixelOf(*well_, {40, 10}));
        input_.Click(PixelOf(*well_, {20, 1}));
        OpenMenuAt(PixelOf(*well_, {41, 15}));
        ChooseFirstItem();
    });
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(CObjID("well"), CObjID("first")));

    EXPECT_TRUE(well_->PerformClick());
    well_->Disable();
    EXPECT_FALSE(well_->PerformClick());
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(CObjID("well")));
}

TEST_F(CWellPopupTest, APressThatIsReleasedOutsideOrCancelledSendsNothing) {
    Play([&] {
        input_.Drag(PixelOf(*well_, {10, 10}), PixelOf(*well_, {10, 30}));
        input_.MoveTo(PixelOf(*well_, {30, 10}));
        input_.Press();
        EXPECT_TRUE(input_.Ask([&] { return well_->GetState().pressed; }));
        input_.Ask([&] { ::SendMessageW(window_->GetWindowHandle(), WM_CANCELMODE, 0, 0); });
        input_.Release();
    });
    EXPECT_THAT(messages_.TakeCommands(), IsEmpty());
    EXPECT_FALSE(well_->GetState().pressed);
}

}  // namespace
}  // namespace Welkin

#include "deblur/dialog/loupe/PPreviewManager.h"

#include <gmock/gmock.h>

#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/loupe/PDetailedPreviewPane.h"
#include "deblur/dialog/loupe/PFloatingSlider.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/filter/stages/PImageHub.h"
#include "tests/deblur/dialog/DialogFixture.h"
#include "tests/support/DrawnText.h"
#include "tests/support/ImagePixels.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/views/core/CTracker.h"
#include "welkin/views/windows/CPopup.h"

namespace Project {
namespace {

using testing::AllOf;
using testing::Contains;
using Testing::DrawnText;
using testing::Field;

class Loupe : public Testing::DialogFixture {
protected:
    static PPreviewManager& Manager() { return *GetPreviewManager(); }
    static PTaskStack& Tasks() { return *GetFilter()->GetTaskStack(); }
    static bool IsHubPaused() { return GetFilter()->GetImageHub()->IsPaused(); }
    static CWindow& Window(CObjID id) { return dynamic_cast<CWindow&>(*GetFilter()->FindChildByID(id)); }
    static PFloatingSlider* FindSlider(CObjID id) {
        return dynamic_cast<PFloatingSlider*>(Window(kMultiPreviewWindow).FindChildViewByID(id));
    }
    static void AddSecondKernel() { Tasks().Do(std::make_unique<PDuplicateKernelTask>(Kernels().GetKernel(0), 1)); }

    static void ExpectAllBackToNormal() {
        EXPECT_EQ(Manager().GetLoupeMode(), LoupeMode::kDocked);
        EXPECT_FALSE(IsHubPaused());
        EXPECT_TRUE(GetDetailedPreviewPane()->IsVisible());
        EXPECT_TRUE(GetPreviewPane()->IsEnabled());
        EXPECT_TRUE(Find(kDialogOKButton).IsEnabled());
    }

    // In screen pixels.
    template <class FindView>
    POINT PointIn(FindView findView, CDoublePoint point) {
        return input_.Ask([&] { return ToPOINT(CIntPoint(findView()->LocalToScreen(point))); });
    }

    void OpenTwoUpView() {
        input_.Ask([] { Manager().CompareKernels(1, 0); });
        input_.WaitUntil([] {
            const CView* slider = FindSlider(kTwoUpSmoothingSliders[0]);
            return slider && slider->IsVisible();
        });
    }
};

TEST_F(Loupe, FollowsThePreviewsZoomAgainOnceThatIsBackInRangeButNotAfterAFixedChoice) {
    Visit([&] {
        input_.Ask([] {
            const auto zoomAfter = [](int steps) {
                for (; steps != 0; steps += steps > 0 ? -1 : 1) {
                    steps > 0 ? GetPreviewPane()->ZoomIn() : GetPreviewPane()->ZoomOut();
                }
                return Manager().GetLoupeZoom();
            };
            ASSERT_EQ(GetPreviewPane()->GetZoom(), 1);
            Manager().FollowPreviewZoom();
            EXPECT_EQ(zoomAfter(1), 2);
            EXPECT_EQ(zoomAfter(4), 4);
            EXPECT_FALSE(Manager().IsPreviewZoomInLoupeRange());
            EXPECT_EQ(zoomAfter(-4), 2);
            Manager().SetLoupeZoom(0.5f);
            EXPECT_EQ(zoomAfter(1), 0.5f);
        });
    });
}

TEST_F(Loupe, TheChosenZoomStandsOutByItsColourAloneDockedAndFloating) {
    const auto label = [](const wchar_t* text, CColor color) {
        return Contains(AllOf(Field(&DrawnText::text, std::wstring(text)),
                              Field(&DrawnText::color, ColorToColorRef(color)), Field(&DrawnText::weight, FW_NORMAL)));
    };
    Testing::WatchTextOf(::GetModuleHandleW(nullptr));
    Visit([&] {
        const auto [highlight, plain] = input_.Ask([] {
            Manager().SetLoupeZoom(2);
            return std::pair(GetDrawTools()->GetHighContrastTextColor(), GetDrawTools()->GetTextColor());
        });
        ASSERT_NE(highlight, plain);
        const auto expectChosen = [&](HWND window) {
            const std::vector<DrawnText> texts = input_.Ask([&] { return Testing::ReadTextIn(window); });
            EXPECT_THAT(texts, label(L"2x", highlight));
            EXPECT_THAT(texts, label(L"4x", plain));
        };
        expectChosen(input_.Ask([] { return GetDialog()->GetHWND(); }));

        input_.Ask([] { Manager().ShowFloatingLoupe(); });
        input_.WaitUntil([] { return Manager().IsFloatingLoupeShown(); });
        expectChosen(input_.Ask([] { return Window(kPreviewWindow).GetHWND(); }));
    });
}

TEST_F(Loupe, ADragPansThePictureAgainstThePointerAndStopsAtTheImagesEdge) {
    Visit([&] {
        input_.Ask([] {
            Manager().SetLoupeZoom(2);
            Manager().SetLoupeCentre({300, 200});
        });
        const POINT start = PointIn(GetDetailedPreviewPane, {120, 60});
        input_.Drag(start, {start.x - 40, start.y + 20});
        EXPECT_EQ(input_.Ask([] { return Manager().GetLoupeCentre(); }), CDoublePoint(320, 190));

        input_.Drag(start, {start.x - 700, start.y});
        input_.WaitUntil([] { return Manager().GetLoupeCentre().x < 600; });
        EXPECT_NEAR(input_.Ask([] { return Manager().GetCurrentLoupeRect(LoupeFit::kIntersect).right; }), 600, 1);
    });
}

TEST_F(Loupe, EnhanceWithoutAKernelAddsOneButNotWhenReleasedBesideTheButtonOrCancelled) {
    Visit([&] {
        const double height = input_.Ask([] {
            EXPECT_FALSE(Manager().CanEnhance()) << "the recorded kernel is read-only";
            Tasks().Do(std::make_unique<PRemoveKernelTask>(0));
            return GetDetailedPreviewPane()->GetHeight();
        });
        const POINT button = PointIn(GetDetailedPreviewPane, {22, height - 44});
        input_.Drag(button, {button.x + 40, button.y});
        EXPECT_EQ(input_.Ask([] { return Kernels().GetKernelCount(); }), 0);

        input_.MoveTo({button.x, button.y + 8});
        input_.Press();
        input_.WaitUntil([] { return GetCurrentTracker() != nullptr; });
        input_.Ask([] { ::SendMessageW(GetDialog()->GetHWND(), WM_CANCELMODE, 0, 0); });
        input_.Release();
        EXPECT_EQ(input_.Ask([] { return Kernels().GetKernelCount(); }), 0);

        input_.Click(button);
        input_.WaitUntil([] { return Kernels().HasUsableActiveKernel(); }, kEstimationTimeout);
        input_.Ask([] {
            EXPECT_TRUE(CDoubleRect(Kernels().GetKernel(0)->GetRegion()).Contains(Manager().GetLoupeCentre()));
            EXPECT_FALSE(Manager().CanEnhance());
        });
    });
}

TEST_F(Loupe, WhenTheFrameworkClosesALoupeWindowTheDialogAndThePreviewGoOn) {
    Visit([&] {
        input_.Ask([] {
            AddSecondKernel();
            Manager().ShowFloatingLoupe();
            Manager().PausePreviewWork();
            EXPECT_TRUE(IsHubPaused());
            EXPECT_FALSE(GetDetailedPreviewPane()->IsVisible());
            CPopup::CloseAllPopups(Repaint::kLater);
            ExpectAllBackToNormal();
        });
        OpenTwoUpView();
        input_.Ask([] {
            Manager().ResumePreviewWork();
            EXPECT_TRUE(IsHubPaused());
            EXPECT_FALSE(Find(kDialogOKButton).IsEnabled());
            CPopup::RequestCloseAllPopups();
            ExpectAllBackToNormal();
        });
    });
}

TEST_F(Loupe, TheTwoUpViewStaysThroughAChangeOfTheListsSelectionButNotThroughARemoval) {
    Visit([&] {
        input_.Ask([] { AddSecondKernel(); });
        OpenTwoUpView();
        input_.Ask([] {
            GetKernelThumbnail()->SelectKernel(1);
            GetKernelThumbnail()->SelectKernel(0);
        });
        // Longer than a fade out takes.
        ::Sleep(700);
        input_.Ask([] {
            EXPECT_EQ(Manager().GetLoupeMode(), LoupeMode::kTwoUp);
            EXPECT_EQ(Manager().GetComparedKernels(), (std::vector{0, 1}));
            Tasks().Do(std::make_unique<PRemoveKernelTask>(1));
            EXPECT_EQ(Manager().GetLoupeMode(), LoupeMode::kDocked);
        });
    });
}

TEST_F(Loupe, OnlyKernelsThatExistAreCompared) {
    Visit([&] {
        input_.Ask([] {
            AddSecondKernel();
            Manager().CompareKernels(kNoKernel, 1);
            ExpectAllBackToNormal();
        });
        OpenTwoUpView();
        EXPECT_EQ(input_.Ask([] { return Manager().GetComparedKernels(); }), (std::vector{0, 1}));
        input_.Key('Z', {VK_CONTROL});
        input_.WaitUntil([] { return Kernels().GetKernelCount() == 1; });
        input_.Ask(ExpectAllBackToNormal);
    });
}

TEST_F(Loupe, ATwoUpSliderChangesItsOwnKernelOnceOnReleaseAndFollowsAnUndo) {
    const auto slider = [] { return FindSlider(kTwoUpSuppressionSliders[1]); };
    const auto suppression = [&](int index) {
        return input_.Ask([=] { return Kernels().GetKernel(index)->GetSettings().artifactSuppression; });
    };
    Visit([&] {
        input_.Ask(AddSecondKernel);
        OpenTwoUpView();
        input_.MoveTo(PointIn(slider, {29, 8}));
        input_.Press();
        input_.MoveTo(PointIn(slider, {50, 8}));
        input_.MoveTo(PointIn(slider, {89, 8}));
        input_.WaitUntil([&] { return slider()->GetValue() == 100; });
        EXPECT_EQ(suppression(1), 0.3f);
        input_.Release();
        EXPECT_EQ(suppression(1), 1);
        EXPECT_EQ(suppression(0), 0.3f);

        input_.Key('Z', {VK_CONTROL});
        input_.WaitUntil([&] { return std::abs(slider()->GetValue() - 30) < 0.01; });
        EXPECT_EQ(suppression(1), 0.3f);

        input_.Ask([] {
            Manager().HideTwoUpView(Animate::kNo);
            Tasks().Do(std::make_unique<PFineResultTask>(false));
        });
        OpenTwoUpView();
        EXPECT_EQ(input_.Ask(slider), nullptr);
    });
}

}  // namespace
}  // namespace Project

// A dialog runs before all of its views exist: a layout may leave any of them out, and then what needs them does
// nothing, while the rest works.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/UserInterface.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "deblur/filter/model/KernelTasks.h"
#include "tests/deblur/dialog/DialogFixture.h"
#include "tests/support/WindowFixture.h"
#include "welkin/layout/generator/CViewBuilderBase.h"

namespace Testing {
namespace {

using namespace Project;

// While it lives, layouts make nothing for a view class; then the class's own builder is back, for the tests that
// run after it in the same process.
class LeftOut {
public:
    explicit LeftOut(std::string_view className)
        : className_(className), own_(FindDialogBuilder(className)), nothing_(className) {}
    ~LeftOut() { GetViewBuilderTable().Insert(className_, *own_, EIfRegistered::kReplace); }
    LeftOut(const LeftOut&) = delete;
    LeftOut& operator=(const LeftOut&) = delete;

private:
    static CViewBuilderBase* FindDialogBuilder(std::string_view className) {
        RegisterDialogBuilders();
        return FindViewBuilder(className);
    }

    std::string_view className_;
    CViewBuilderBase* own_;
    CViewBuilderBase nothing_;  // Takes the class's place in the table.
};

class MissingViews : public DialogFixture {
protected:
    POINT PixelAt(CDoublePoint imagePoint) {
        return input_.Ask(
            [&] { return WindowBench::PixelOf(*GetPreviewPane(), GetPreviewPane()->ImageToViewPoint(imagePoint)); });
    }

    // Presses, drags, releases and moves as a user would, and waits out the loupe's delay.
    void Use() {
        input_.Drag(PixelAt({100, 100}), PixelAt({220, 170}));
        input_.MoveTo(PixelAt({300, 200}));
        input_.MoveTo(PixelAt({150, 120}));
        ::Sleep(500);
        input_.Click(PixelAt({160, 130}));
    }
};

TEST_F(MissingViews, EveryToolAndItsKeyWorkWithoutTheKernelListAndTheLoupe) {
    const LeftOut noKernelList("PKernelThumbnail");
    const LeftOut noLoupe("PDetailedPreviewPane");
    const StandIn::Outcome outcome = Visit([&] {
        input_.Ask([] {
            ASSERT_NE(GetPreviewPane(), nullptr);
            EXPECT_EQ(GetKernelThumbnail(), nullptr);
            EXPECT_EQ(GetDetailedPreviewPane(), nullptr);
            Parameters().advancedOpen = true;
            GetPreviewPane()->SetZoom(1.0);
            GetDialog()->RefreshAndInvalidate();
        });
        input_.Click(PixelAt({300, 200}));
        const int kernelsBefore = input_.Ask([] { return Kernels().GetKernelCount(); });
        const struct {
            const wchar_t* key;
            CObjID tool;
        } kKeys[] = {{L"r", kManualKernelTool}, {L"e", kKernelRegionTool}, {L"h", kHandTool}, {L"z", kZoomTool}};
        for (const auto& [key, tool] : kKeys) {
            input_.Type(key);
            EXPECT_EQ(input_.Ask([] { return GetDialog()->GetToolSet()->GetCurrentPTool().GetID(); }), tool) << key;
            Use();
        }
        // A stroke and a region.
        EXPECT_EQ(input_.Ask([] { return Kernels().GetKernelCount(); }), kernelsBefore + 2);
        input_.Type(L"q");
        input_.MoveTo(PixelAt({200, 150}));
        input_.Ask([] { GetPreviewManager()->HideLoupeWindows(Animate::kNo); });
    });
    EXPECT_TRUE(outcome.alerts.empty()) << outcome.alerts.front();
}

// Choosing a kernel by its knob is the list's work, and comparing two is not.
TEST_F(MissingViews, ControlOnAnotherKnobComparesWithoutTheKernelList) {
    const LeftOut noKernelList("PKernelThumbnail");
    Visit([&] {
        input_.Ask([] {
            Parameters().advancedOpen = true;
            GetPreviewPane()->SetZoom(1.0);
            GetFilter()->GetTaskStack()->Do(std::make_unique<PDuplicateKernelTask>(Kernels().GetKernel(0), 1));
            Kernels().GetKernel(1)->SetRegion({200, 150, 320, 270});
            Kernels().SetActiveIndex(0);
            GetDialog()->RefreshAndInvalidate();
        });
        input_.KeyDown(VK_CONTROL);
        input_.Click(PixelAt({260, 210}));
        input_.KeyUp(VK_CONTROL);
        input_.Ask([] {
            EXPECT_EQ(GetPreviewManager()->GetLoupeMode(), LoupeMode::kTwoUp);
            EXPECT_EQ(GetPreviewManager()->GetComparedKernels(), (std::vector{0, 1}));
            GetPreviewManager()->HideLoupeWindows(Animate::kNo);
        });
    });
}

}  // namespace
}  // namespace Testing

// A dialog runs before all of its views exist: a layout may leave any of them out, and then what needs them does
// nothing. Here the kernel list and the docked loupe are missing.
#include <gtest/gtest.h>

#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/UserInterface.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "tests/deblur/dialog/DialogFixture.h"
#include "tests/support/WindowFixture.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Testing {
namespace {

using namespace Project;

class MissingViews : public DialogFixture {
protected:
    MissingViews() {
        RegisterDialogBuilders();
        // A later builder replaces the earlier one of its class, and these create nothing.
        RegisterViewBuilder<struct NoKernelList>("PKernelThumbnail");
        RegisterViewBuilder<struct NoLoupe>("PDetailedPreviewPane");
    }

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

}  // namespace
}  // namespace Testing

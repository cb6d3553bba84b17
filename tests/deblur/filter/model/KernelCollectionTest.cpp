#include <gmock/gmock.h>

#include "deblur/filter/model/ImageArea.h"
#include "tests/deblur/filter/model/ModelFixture.h"

namespace Project {
namespace {

using testing::ElementsAre;
using Collection = ModelFixture;
using Undo = ModelFixture;
using RegionSearch = ModelFixture;

const CObjID kSomeControl{"Test/Control"};

TEST_F(Collection, RemovingAKernelKeepsASensibleOneActive) {
    WithBlankImage(300, 200, [&] {
        for (int i = 0; i < 4; ++i) {
            AddManual();
        }
        collection_->SetActiveIndex(2);
        std::vector<int> activeIndices;
        for (const int index : {0, 1, 1, 0}) {
            collection_->DetachKernel(index);
            activeIndices.push_back(collection_->GetActiveIndex());
        }
        EXPECT_THAT(activeIndices, ElementsAre(1, 1, 0, kNoKernel));
        EXPECT_EQ(collection_->GetActiveCount(), 0);
    });
}

TEST_F(Collection, SoloIsTakenBackUnlessTheListChanges) {
    WithBlankImage(300, 200, [&] {
        PKernel* kernels[] = {&AddManual(), &AddReadOnly(), &AddEstimated()};
        collection_->SetActiveIndex(2);
        collection_->DeactivateKernel(1);
        collection_->SaveActiveSet(1);
        collection_->DeactivateAll();
        collection_->ActivateKernel(1);
        EXPECT_THAT(collection_->GetActiveKernelsOrdered(), ElementsAre(kernels[1]));
        collection_->RestoreActiveSet();
        EXPECT_THAT(collection_->GetActiveKernelsOrdered(), ElementsAre(kernels[2], kernels[0]));

        collection_->SaveActiveSet(1);
        collection_->MoveKernel(0, 1);
        EXPECT_EQ(collection_->GetSoloIndex(), kNoKernel);
        EXPECT_THAT(collection_->GetKernelsOrdered(), ElementsAre(kernels[2], kernels[1], kernels[0]));
    });
}

TEST_F(Collection, SuggestedKernelCoversAtMostTheMiddle2000Pixels) {
    for (const auto& [width, region] : {std::pair(2000, CIntRect()), std::pair(2500, CIntRect(250, 0, 2250, 100))}) {
        WithBlankImage(width, 100, [&, expected = region] {
            tasks_->Do(std::make_unique<PAddKernelTask>(nullptr, kNoKernel));
            EXPECT_EQ(CIntRect(collection_->GetKernel(0)->GetRegion()), expected);
            EXPECT_TRUE(collection_->IsActiveAt(0));
            EXPECT_FALSE(collection_->HasUsableActiveKernel());
        });
    }
}

TEST_F(Undo, EveryChangeUndoesAndRedoesToTheSameWorkspace) {
    WithBlankImage(300, 200, [&] {
        const auto kernel = [&](int index) -> PKernel& { return *collection_->GetKernel(index); };
        const auto moveReadOnly = [&] {
            kernel(2).SetRegion(kernel(2).GetRegion().OffsetBy(30, 10));
            kernel(2).ChangeSettings(kChangeRegion, kSomeControl);
        };
        const std::function<void()> changes[] = {
            [&] { AddEstimated(); },
            [&] { AddManual(); },
            [&] { AddReadOnly(); },
            moveReadOnly,
            moveReadOnly,
            [&] {
                kernel(0).GetSettings().smoothing = 0.9f;
                kernel(0).ChangeSettings(kChangeSmoothing, kSomeControl);
            },
            [&] {
                kernel(1).ChangeSettings(kChangeRegion, kManualKernelTool);
                dynamic_cast<PManualKernel&>(kernel(1)).SetFromPoints({100, 100}, {100, 120});
            },
            [&] { tasks_->Do(std::make_unique<PDuplicateKernelTask>(&kernel(1), 0)); },
            [&] { tasks_->Do(std::make_unique<PMoveKernelTask>(1, 3)); },
            [&] { tasks_->Do(std::make_unique<PRemoveKernelTask>(2)); },
        };
        const auto state = [&] {
            collection_->SetActiveIndex(kNoKernel);
            return Body();
        };

        std::vector<Bytes> states{state()};
        for (const auto& change : changes) {
            change();
            ASSERT_NE(state(), states.back());
            states.push_back(state());
        }
        for (size_t step = states.size() - 1; step > 0; --step) {
            tasks_->Undo();
            ASSERT_TRUE(state() == states[step - 1]) << "undoing step " << step;
        }
        for (size_t step = 1; step < states.size(); ++step) {
            tasks_->Redo();
            ASSERT_TRUE(state() == states[step]) << "redoing step " << step;
        }
    });
}

TEST_F(Undo, TellsTheDialogAndInvalidatesAlsoInTheTwoUpView) {
    WithBlankImage(300, 200, [&] {
        AddEstimated();
        PKernel& kernel = AddReadOnly();
        kernel.GetSettings().smoothing = 0.9f;
        kernel.ChangeSettings(kChangeSmoothing, kManualKernelTool);
        CUtf8String text;
        tasks_->GetUndoText(text);
        EXPECT_EQ(text, "Undo Nudge");
        tasks_->Do(std::make_unique<PMoveKernelTask>(0, 1));

        dialog_->twoUpShown = true;
        dialog_->TakeNews();
        for (int i = 0; i < 3; ++i) {
            tasks_->Undo();
        }
        EXPECT_THAT(dialog_->TakeNews(), ElementsAre("move 1 0", "invalidate", "settings 1", "invalidate", "remove 1"));
        EXPECT_EQ(collection_->GetActiveIndex(), 0);
        EXPECT_EQ(collection_->GetActiveKernel(), nullptr);
    });
}

TEST_F(Undo, ReachesBackAHundredSteps) {
    WithBlankImage(60, 60, [&] {
        for (int step = 0; step < 101; ++step) {
            tasks_->Do(std::make_unique<PFineResultTask>(step % 2 == 1));
        }
        int undone = 0;
        for (; tasks_->CanUndo(); ++undone) {
            tasks_->Undo();
        }
        EXPECT_EQ(undone, 100);
        EXPECT_FALSE(parameters_->artifactSuppression) << "the first step stays done";
    });
}

TEST_F(RegionSearch, AddsDistinctRegionsAndAppliesTheNewOnes) {
    WithImage(Testing::ShakenDocument(1500, 1100), [&] {
        AddManual();
        collection_->DeactivateAll();
        collection_->AutoEstimateKernelSize();
        EXPECT_EQ(collection_->GetKernelCount(), 1);
        EXPECT_GE(collection_->GetDefaultKernelSize(), 31);
        EXPECT_GT(collection_->GetNoiseEstimate(), 0);

        parameters_->autoKernelCount = 2;
        collection_->AutoAddRegions();
        ASSERT_EQ(collection_->GetKernelCount(), 3);
        PKernel* first = collection_->GetKernel(1);
        EXPECT_THAT(collection_->GetActiveKernelsOrdered(), ElementsAre(first));
        EXPECT_EQ(first->GetSettings().kernelSize, collection_->GetDefaultKernelSize());
        EXPECT_TRUE(CFloatRect(GetImageRect()).Contains(first->GetRegion()));
        EXPECT_NE(first->GetRegion(), collection_->GetKernel(2)->GetRegion());
    });
}

TEST_F(RegionSearch, GivesUpOnAFeaturelessStrip) {
    WithBlankImage(60000, 50, [&] {
        collection_->AutoAddRegions();
        EXPECT_EQ(collection_->GetKernelCount(), 0);
        EXPECT_EQ(parameters_->defaultSettings.kernelSize, 10);
        EXPECT_TRUE(collection_->FindRegionAt({100, 20}).IsEmpty());
    });
}

TEST_F(RegionSearch, FindsTheSamePlaceUnderAFloatingSelection) {
    StandIn::Document document = Testing::ShakenDocument(1000, 800);
    const auto findNearCorner = [&] {
        CFloatRect found;
        WithImage(document, [&] {
            const CFloatPoint corner(GetImageRect().TopLeft());
            EXPECT_EQ(corner, document.selection ? CFloatPoint(-700, -500) : CFloatPoint());
            found = collection_->FindRegionAt(corner + CFloatPoint(850, 650)) - corner;
        });
        return found;
    };
    const CFloatRect plain = findNearCorner();
    EXPECT_GT(plain.Center().x, 500);
    document.selection = {.bounds = {.top = 500, .left = 700, .bottom = 700, .right = 900}, .floating = true};
    EXPECT_EQ(findNearCorner(), plain);
}

}  // namespace
}  // namespace Project

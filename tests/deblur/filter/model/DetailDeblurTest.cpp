#include "deblur/filter/model/DeconvolutionSettings.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PSource.h"
#include "tests/deblur/filter/model/ModelFixture.h"
#include "tests/support/PixmapSamples.h"

namespace Project {
namespace {

using Testing::ReadSamples;
using Testing::Samples;

constexpr CIntRect kLoupe(100, 80, 228, 176);

class Loupe : public ModelFixture {
protected:
    void WithPhotograph(const std::function<void()>& body) { WithImage(Testing::ShakenDocument(300, 220), body); }

    static const CPixmap* Source() { return &GetFilter()->GetImageHub()->GetSource()->GetPixmap(); }

    // What a redraw shows once the job that it starts has ended.
    Samples Settled(const CIntRect& rect = kLoupe) {
        static_cast<void>(collection_->RenderDetailedPreview(rect));
        collection_->JoinDetailThreads();
        return ReadSamples(*collection_->RenderDetailedPreview(rect), rect);
    }

    void SetSmoothing(PKernel& kernel, float smoothing) {
        kernel.GetSettings().smoothing = smoothing;
        collection_->InvalidateResults();
        kernel.ChangeSettings(kChangeSmoothing, {});
    }
};

TEST_F(Loupe, ShowsTheSourceUntilTheUpdateMessageAndThenTheDeblur) {
    const Testing::ShakenPhotograph photograph = Testing::ShakePhotograph("coffee", Testing::kShakes[0]);
    const auto redError = [&](const CPixmap& shown) {
        const Samples samples = ReadSamples(shown, kLoupe);
        double sum = 0;
        for (int i = 0; i < kLoupe.Width() * kLoupe.Height(); ++i) {
            const float sharp = photograph.sharp[0](kLoupe.top + i / kLoupe.Width(), kLoupe.left + i % kLoupe.Width());
            sum += std::pow(samples[i] / 255.0 - sharp, 2);
        }
        return sum;
    };
    WithImage(Testing::ToDocument(photograph.blurred), [&] {
        EXPECT_EQ(collection_->RenderDetailedPreview(kLoupe), nullptr);
        AddReadOnly();
        EXPECT_EQ(collection_->RenderDetailedPreview(kLoupe), Source());
        ASSERT_TRUE(Testing::PumpUntil([&] { return dialog_->updatePreviewMessages == 1; }, 60));

        const CPixmap* deblurred = collection_->RenderDetailedPreview(kLoupe);
        EXPECT_EQ(deblurred->GetBounds(), kLoupe);
        EXPECT_LT(redError(*deblurred), redError(*Source()) / 2);

        EXPECT_EQ(collection_->RenderDetailedPreview(kLoupe), deblurred);
        dialog_->closing = true;
        EXPECT_EQ(collection_->RenderDetailedPreview(kLoupe.OffsetBy(5, 0)), Source());
        collection_->JoinDetailThreads();
        EXPECT_EQ(dialog_->updatePreviewMessages, 1);
    });
}

TEST_F(Loupe, NeverAdoptsAJobThatAChangeOrAMoveOvertook) {
    WithPhotograph([&] {
        PKernel& kernel = AddReadOnly();
        const auto expectJobIsDropped = [&](const CIntRect& next, const std::function<void()>& overtake) {
            static_cast<void>(collection_->RenderDetailedPreview(next.OffsetBy(3, 3)));
            collection_->JoinDetailThreads();
            static_cast<void>(collection_->RenderDetailedPreview(next.OffsetBy(3, 3)));
            static_cast<void>(collection_->RenderDetailedPreview(kLoupe));
            overtake();
            collection_->JoinDetailThreads();
            EXPECT_EQ(collection_->RenderDetailedPreview(next), Source());
            collection_->JoinDetailThreads();
            EXPECT_NE(collection_->RenderDetailedPreview(next), Source());
        };
        expectJobIsDropped(kLoupe, [&] { SetSmoothing(kernel, 0.9f); });
        expectJobIsDropped(kLoupe.OffsetBy(9, 0), [] {});
        AddManual();
        expectJobIsDropped(kLoupe, [&] { SetSmoothing(kernel, 0.1f); });
    });
}

TEST_F(Loupe, OneKernelsDeblurDoesNotPassForThatOfSeveral) {
    WithPhotograph([&] {
        AddEstimated({0, 0, 200, 200});
        PKernel& other = AddManual();
        const Samples both = Settled();

        collection_->InvalidateResults();
        static_cast<void>(other.RenderDetailedPreview(kLoupe));
        other.JoinDetailThread();
        ASSERT_FALSE(ReadSamples(*other.RenderDetailedPreview(kLoupe)) == both);
        EXPECT_TRUE(Settled() == both);
    });
}

TEST_F(Loupe, KernelsMayGoInMidJob) {
    WithPhotograph([&] {
        static_cast<void>(AddManual().RenderDetailedPreview(kLoupe));
        tasks_->Undo();
        EXPECT_EQ(dialog_->updatePreviewMessages, 1) << "a kernel held by a task has no thread";

        static_cast<void>(AddManual().RenderDetailedPreview(kLoupe));
        AddReadOnly();
        static_cast<void>(collection_->RenderDetailedPreview(kLoupe));
        collection_->Clear();
        EXPECT_EQ(dialog_->updatePreviewMessages, 3);
    });
}

TEST_F(Loupe, CopiesWhatIsNotToBeDeconvolvedAt16Bits) {
    WithImage(StandIn::Convert(Testing::ShakenDocument(300, 220), StandIn::ImageMode::RGB16, true), [&] {
        PKernel& kernel = AddReadOnly();
        parameters_->ParseChannels("1");
        const Samples shown = Settled();
        const Samples source = ReadSamples(*Source(), kLoupe);
        const int red = kLoupe.Width() * kLoupe.Height();
        EXPECT_FALSE(std::equal(shown.begin(), shown.begin() + red, source.begin()));
        EXPECT_TRUE(std::equal(shown.begin() + red, shown.end(), source.begin() + red));
        EXPECT_LE(std::ranges::max(shown), 32768u);

        kernel.SetKernelImage({});
        EXPECT_TRUE(Settled() == source);
    });
}

TEST_F(Loupe, MayBeLargerThanTheImage) {
    WithImage(Testing::ShakenDocument(120, 100), [&] {
        AddManual();
        const CIntRect image(0, 0, 120, 100);
        const Samples exact = Settled(image);
        Settled(image.InsetBy(-20, -20));
        EXPECT_TRUE(ReadSamples(*collection_->RenderDetailedPreview(image.InsetBy(-20, -20)), image) == exact);
    });
}

class FailingEstimator : public ZanthDeblur::latentEstimator {
    void solvePlane(const ZanthDeblur::paddedPlane&, const ZanthDeblur::complexMatrix&,
                    const ZanthDeblur::kernelRecord&, const ZanthDeblur::matrix&) const override {
        throw std::bad_alloc();
    }
};

TEST_F(Loupe, FailedJobIsReportedOnceAndTriedAgainOnlyAfterAChange) {
    WithPhotograph([&] {
        const PKernel& kernel = AddManual();
        const auto fill = [&](DeconvolutionSettings& settings) {
            KernelCollection::FillSingleKernelSettings(kernel, settings, 1);
            settings.estimator = std::make_unique<FailingEstimator>();
            settings.estimatorMethod = settings.method;
        };
        DetailDeblur detail("Failing");
        const auto countAlertsOfRedraws = [&] {
            for (int redraw = 0; redraw < 3; ++redraw) {
                EXPECT_EQ(&detail.Render({.rect = kLoupe, .fillSettings = fill}), Source());
                detail.Join();
            }
            Testing::PumpPending();
            return alerts_.Take().size();
        };
        EXPECT_EQ(countAlertsOfRedraws(), 1u);
        detail.MarkStale();
        EXPECT_EQ(countAlertsOfRedraws(), 1u);
    });
}

}  // namespace
}  // namespace Project

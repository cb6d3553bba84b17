// Pictures that no camera takes, through Quellor.dll: found automatically, and with a recorded kernel.
#include <gmock/gmock.h>

#include <limits>
#include <random>

#include "standin/Host.h"
#include "tests/support/Documents.h"
#include "tests/support/Paths.h"

namespace {

using namespace StandIn;
using namespace Testing;

constexpr int kSide = 200;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNotFinite[] = {std::numeric_limits<float>::quiet_NaN(), kInfinity, -kInfinity};

Document Filled(ImageMode mode, const std::function<float()>& next) {
    Document document = Document::Blank(mode, kSide, kSide);
    for (int sample = 0; sample < kSide * kSide * document.Colors(); ++sample) {
        document.SetSample(sample % kSide, sample / kSide % kSide, sample / (kSide * kSide), next());
    }
    return document;
}

// Over the samples that were finite; NaN if one of them no longer is.
double MeanChange(const Document& before, const Document& after) {
    double sum = 0;
    for (int pixel = 0; pixel < before.width * before.height; ++pixel) {
        for (int plane = 0; plane < before.Colors(); ++plane) {
            const float was = before.Sample(pixel % before.width, pixel / before.width, plane);
            const float is = after.Sample(pixel % before.width, pixel / before.width, plane);
            sum += std::isfinite(was) ? std::abs(is - was) : 0;
        }
    }
    return sum / (before.width * before.height * before.Colors());
}

Document SprinkledPhotograph() {
    Document document = Convert(ShakenDocument(kSide, kSide), ImageMode::RGB32, false);
    for (int i = 0; i < 9; ++i) {
        document.SetSample(20 * i + 7, 190 - 19 * i, i / 3, kNotFinite[i % 3]);
    }
    return document;
}

TEST(ExtremePictures, AllGiveAResultThatResemblesThem) {
    constexpr double kFlat = 1.01 / 255;  // The engine truncates.
    constexpr double kSharpened = 0.1;
    constexpr double kScrambled = 0.5;
    std::mt19937 random(1);
    const struct {
        const char* name;
        Document document;
        double mostChange;
    } cases[] = {
        {"50 x 50", ShakenDocument(50, 50), kSharpened},
        {"20000 x 50", Convert(ShakenDocument(20000, 50), ImageMode::Gray8, false), kSharpened},
        {"50 x 20000", Convert(ShakenDocument(50, 20000), ImageMode::Gray8, false), kSharpened},
        {"black", Filled(ImageMode::RGB8, [] { return 0.0f; }), 0},
        {"white", Filled(ImageMode::RGB16, [] { return 1.0f; }), kFlat},
        {"noise", Filled(ImageMode::RGB8, [&] { return static_cast<float>(random() % 256) / 255; }), kScrambled},
        {"some NaN and infinities", SprinkledPhotograph(), kSharpened},
        {"only NaN and infinities", Filled(ImageMode::Gray32, [&] { return kNotFinite[random() % 3]; }), 0},
    };

    const FreshUserProfile profile;
    Host host(ProgramPath("Quellor.dll"));
    for (const auto& [name, original, mostChange] : cases) {
        for (const bool automatic : {true, false}) {
            SCOPED_TRACE(testing::Message() << name << (automatic ? ", automatic" : ", recorded"));
            Document document = original;
            host.descriptor = automatic ? Descriptor::Automatic() : RecordedKernel(ShakeKernel(kShakes[0]), document);
            const Outcome outcome = host.Run(document, Invocation::Play);
            EXPECT_EQ(outcome.ending, Ending::Finished);
            EXPECT_THAT(outcome.alerts, testing::IsEmpty());
            EXPECT_EQ(outcome.held, Holdings{});
            EXPECT_LE(MeanChange(original, document), mostChange);
        }
    }
}

}  // namespace

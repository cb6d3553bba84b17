#include "deblur/dialog/main/KernelSizeSliderMapping.h"

#include <gtest/gtest.h>

namespace {

using namespace Project;

struct Range final : CSliderControl {
    Range() : CSliderControl(10, 10, 199) {}
    void SetValueAndRange(CNumber, CNumber, CNumber) override {}
};

TEST(KernelSizeSliderMapping, GivesTheSizesUpTo55MostOfTheTrackInBothDirections) {
    constexpr int32_t kSpan = 1000;
    const Range range;
    const struct {
        double size;
        int32_t place;
    } points[] = {{10, 0}, {32.5, 309}, {55, 618}, {127, 809}, {199, 1000}};

    for (const auto [size, place] : points) {
        auto offset = static_cast<int32_t>(std::lround((size - 10) / 189 * kSpan));
        CNumber value = size;
        KernelSizeSliderMapping(offset, value, SliderMapping::kValueToPosition, range, kSpan);
        EXPECT_NEAR(offset, place, 2) << size;

        offset = place;
        value = 10 + 189.0 * place / kSpan;
        KernelSizeSliderMapping(offset, value, SliderMapping::kPositionToValue, range, kSpan);
        EXPECT_NEAR(value, size, 1e-6) << place;
    }
}

}  // namespace

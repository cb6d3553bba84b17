#include "deblur/filter/stages/SelectionBlend.h"

#include <gtest/gtest.h>

#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/SampleOperations.h"

namespace Project {
namespace {

using namespace Welkin;

template <class Sample>
Sample Blend(Sample source, Sample deblurred, Sample mask, int sourcePlanes = 2) {
    CMemoryPixmap input(8 * sizeof(Sample), 1, 1, sourcePlanes);
    CMemoryPixmap result(8 * sizeof(Sample), 1, 1, 1);
    const Sample sourceAndMask[] = {source, mask};
    FillPixmapPlanesPerPlane(input, sourceAndMask);
    FillPixmapPlanesPerPlane(result, &deblurred);
    BlendResultBySelection({0, 0, 1, 1}, input, result, 1);
    return *reinterpret_cast<const Sample*>(result.GetData());
}

TEST(SelectionBlend, MixesByTheMaskAtEveryDepth) {
    EXPECT_EQ(Blend<uint8_t>(100, 200, 0), 100);
    EXPECT_EQ(Blend<uint8_t>(100, 200, 128), 150);
    EXPECT_EQ(Blend<uint8_t>(100, 200, 255), 200);
    EXPECT_EQ(Blend<uint16_t>(1000, 32768, 8192), 8942);
    EXPECT_EQ(Blend<uint16_t>(1000, 2000, 40000), 2000);
    EXPECT_EQ(Blend(0.25f, 0.75f, 0.5f), 0.5f);
    EXPECT_EQ(Blend(3.0f, 1.0f, 0.5f), 1.0f);
    EXPECT_EQ(Blend(3.0f, 1.0f, 0.0f), 3.0f);
}

TEST(SelectionBlend, ChangesNothingWithoutAMaskPlane) {
    EXPECT_EQ(Blend<uint8_t>(100, 200, 0, 1), 200);
}

TEST(SelectionBlend, OpaqueStaysOpaqueUnderEveryMask) {
    for (int mask = 0; mask <= 255; ++mask) {
        EXPECT_EQ(Blend<uint8_t>(255, 255, static_cast<uint8_t>(mask)), 255) << mask;
    }
}

}  // namespace
}  // namespace Project

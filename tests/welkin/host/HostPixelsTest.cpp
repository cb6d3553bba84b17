#include <bit>
#include <string>

#include "tests/support/Errors.h"
#include "tests/support/PixmapSamples.h"
#include "tests/welkin/host/HostFixture.h"
#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"
#include "welkin/host/HostChannels.h"
#include "welkin/host/HostOutput.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/tiles/CVirtualPixmap.h"

namespace Testing {
namespace {

using namespace Kolvarium;
using namespace Welkin;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Optional;

using HostPixelsTest = HostFixture;

// With samples that no read leaves behind by chance.
CMemoryPixmap NoisePixmap(const CIntRect& bounds, int depth, int planes) {
    CMemoryPixmap pixmap = CMemoryPixmap::CMemoryPixmapFromRect(bounds, depth, planes);
    WriteNoise(pixmap);
    return pixmap;
}

// Reads a one-pixel rectangle, which yields a single 32-bit sample, and masks off its top byte so
// that the result compares directly with a colour written as 0xRRGGBB.
uint32_t ColorAt(const CPixmap& bgra, int x, int y) {
    return ReadSamples(bgra, {x, y, x + 1, y + 1}).at(0) & 0xFFFFFF;
}

TEST_F(HostPixelsTest, TheSelectionIsWidenedToTheDocumentsDepth) {
    // The pixmap covers x = 2 to 5 of row 2, while the selection covers x = 3 and 4, so the outer
    // samples must become 0. The mask value 128 becomes 128 * 32768 / 255 = 16448 at 16 bits,
    // where full scale is 32768 and not 65535. At 32 bits the samples are compared as the bit
    // patterns of floats.
    const std::pair<ImageMode, Samples> cases[] = {
        {ImageMode::Gray8, {0, 255, 128, 0}},
        {ImageMode::Gray16, {0, 32768, 16448, 0}},
        {ImageMode::Gray32, {0, std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(128 / 255.0f), 0}},
    };
    for (const auto& c : cases) {
        document_ = NoiseDocument(c.first, 8, 6);
        // These bounds run top, left, bottom, right, unlike those of the pixmap below, which run
        // left, top, right, bottom.
        document_.selection = {.bounds = {2, 3, 3, 5}, .mask = {255, 128}};
        DuringStart([&](CKolvariumFilter& filter) {
            CMemoryPixmap pixmap = NoisePixmap({2, 2, 6, 3}, filter.GetBitsPerChannel(), 1);
            ReadChannelIntoPixmap(pixmap, LayerSelector::Selection);
            EXPECT_EQ(ReadSamples(pixmap), c.second);
        });
    }
}

// The pixmap spans x = -1 to 2 over an image two pixels wide, so each plane has one outside sample
// at either end. ReadSamples lists plane 0 first and then plane 1, which holds the transparency
// and is 32768 inside the layer.
TEST_F(HostPixelsTest, WhatLiesOutsideALayerFollowsTheOutsideMode) {
    document_ = StandIn::Document::Blank(ImageMode::Gray16, 2, 1);
    document_.SetSample(0, 0, 0, 0.25f);
    document_.SetSample(1, 0, 0, 0.5f);
    // One fill value for each plane: 7 for the colour and 9 for the transparency.
    static constexpr uint16_t kColor[] = {7, 9};
    struct Case {
        LayerSelector layer;
        LayerSelector fallback;
        OutsideMode outside;
        const void* color;
        Samples expected;
    };
    using enum LayerSelector;
    // A null colour fills with zeros. FillColors leaves the transparency outside at 0, and
    // ExtendEdges repeats 8192 and 16384 outwards but also keeps the transparency there at 0.
    // Selector 1 finds no layer here: with Merged as fallback the merged image is read, and with
    // None the whole pixmap counts as outside.
    const Case cases[] = {
        {Target, None, OutsideMode::FillAll, nullptr, {0, 8192, 16384, 0, 0, 32768, 32768, 0}},
        {Target, None, OutsideMode::FillAll, kColor, {7, 8192, 16384, 7, 9, 32768, 32768, 9}},
        {Merged, None, OutsideMode::FillColors, kColor, {7, 8192, 16384, 7, 0, 32768, 32768, 0}},
        {LayerSelector{0}, None, OutsideMode::ExtendEdges, kColor, {8192, 8192, 16384, 16384, 0, 32768, 32768, 0}},
        {LayerSelector{1}, Merged, OutsideMode::FillAll, nullptr, {0, 8192, 16384, 0, 0, 32768, 32768, 0}},
        {LayerSelector{1}, None, OutsideMode::FillAll, kColor, {7, 7, 7, 7, 9, 9, 9, 9}},
    };
    // The record's own read function serves in place of the suite.
    host_.options.withheldSuites.insert(ChannelPortsSuite::kName);
    DuringStart([&](CKolvariumFilter&) {
        for (const Case& c : cases) {
            CMemoryPixmap pixmap = NoisePixmap({-1, 0, 3, 1}, 16, 2);
            ReadDocumentPlanes(pixmap, c.layer, c.fallback, c.outside, c.color);
            EXPECT_EQ(ReadSamples(pixmap), c.expected) << "case " << &c - cases;
        }
    });
}

// Raises one candidate after another to show the order of preference: a targeted colour, then the
// layer mask, then the smart filter mask, then a targeted alpha channel. Each step adds a
// candidate that outranks the one found before, so the order of the assignments matters.
TEST_F(HostPixelsTest, ATargetedMaskOrAlphaStandsInForUntargetedColors) {
    Channel green{};
    const Channel red{.next = &green};
    Channel mask{};
    const Channel smartMask{.targeted = true};
    const Channel secondAlpha{.targeted = true};
    const Channel firstAlpha{.next = &secondAlpha};
    DocumentInfo info{.version = 3, .targetColors = &red, .targetMask = &mask, .alphas = &firstAlpha};
    info.smartFilterMask = &smartMask;
    // The record keeps a pointer to info, so the changes made below during the run are seen by the
    // next lookup.
    BeforeStart([&](FilterRecord& record) { record.documentInfo = &info; });
    DuringStart([&](CKolvariumFilter&) {
        const auto first = [] { return FindLayerChannels(LayerSelector::Target).firstColor; };
        EXPECT_EQ(first(), &secondAlpha);
        // The smart filter mask has been set from the beginning, but it is considered only once
        // the version is 4; at version 3 the search passes on to the alphas.
        info.version = 4;
        EXPECT_EQ(first(), &smartMask);
        mask.targeted = true;
        EXPECT_EQ(first(), &mask);
        // Green is found although the untargeted red comes before it in the list.
        green.targeted = true;
        EXPECT_EQ(first(), &green);
        // Lookup by index counts along the list from 0, so index 2 lies past red and green and
        // gives null.
        EXPECT_EQ(FindChannelDescriptor(LayerSelector::Target, 2), nullptr);
        EXPECT_EQ(FindChannelDescriptor(LayerSelector::Target, kLayerMaskChannel), &mask);
        EXPECT_EQ(FindChannelDescriptor(LayerSelector::Alphas, 1), &secondAlpha);
    });
}

// The pixmap reaches beyond the right and bottom edges of the image and shares just the pixel (7,
// 5) with it, which is the last one. Three of the pixmap's four planes are asked for, so exactly
// the last three samples of the document may change.
TEST_F(HostPixelsTest, OutputIsClippedToTheImageAndToThePlanesAskedFor) {
    const CMemoryPixmap pixmap = NoisePixmap({7, 5, 10, 9}, 8, 4);
    auto expected = document_.pixels;
    std::copy_n(ReadSamples(pixmap, {7, 5, 8, 6}).begin(), 3, expected.end() - 3);
    DuringStart([&](CKolvariumFilter& filter) {
        filter.SetBigDocumentCoordinates(true);
        WritePixmapToHostOutput(pixmap, 3);
    });
    EXPECT_EQ(document_.pixels, expected);
}

// Writes a 2 by 2 block at the origin. A depth that differs from the document's provokes a
// refusal.
void WriteSmallOutput(int depth = 8) {
    WritePixmapToHostOutput(NoisePixmap({0, 0, 2, 2}, depth, 3));
}

constexpr const char* kParameterError = "There is an error in the parameter list.";
constexpr const char* kUnknownHostError = "An unknown host error has occurred.";

// Covers three places where a write can fail: before any pixels move, when the host supplies no
// buffer, and in the closing call that follows the transfer with an empty rectangle.
TEST_F(HostPixelsTest, PixelsThatDoNotReachTheHostAreAnError) {
    AdvanceSpy spy;
    BeforeStart([&](FilterRecord& record) { spy.Attach(record); });
    DuringStart([&](CKolvariumFilter&) {
        const auto write = [] { WriteSmallOutput(); };
        EXPECT_THAT(ExplanationOf([] { WriteSmallOutput(16); }), Optional(HasSubstr(kParameterError)));

        // No buffer; the failure of the closing call must not replace that error.
        spy.afterHost = [](FilterRecord& record) -> Result {
            // The host has already answered when this hook runs, so the call reports success and
            // yet leaves no buffer. The closing call is told apart by its empty outputRect and
            // returns 34, which would be shown as an unknown error if it won.
            record.outputData = nullptr;
            return record.outputRect.right == 0 ? 34 : kSuccess;
        };
        EXPECT_THAT(ExplanationOf(write), Optional(HasSubstr(kParameterError)));

        // Captured by reference below, so assigning a new value changes what the hook returns for
        // the next write.
        Result closingResult = 34;
        // Here the transfer itself succeeds, and a null buffer marks the closing call. Its failure
        // must still surface, since the host may not have taken the pixels.
        spy.afterHost = [&](FilterRecord& record) { return record.outputData ? kSuccess : closingResult; };
        EXPECT_THAT(ExplanationOf(write), Optional(HasSubstr(kUnknownHostError)));
        closingResult = kUserCancelled;
        // A cancellation is thrown as CAbort and not turned into an explanation.
        EXPECT_THROW(write(), CAbort);
    });
}

// Shown as the reporter shows a host code, never as a Win32 error; the module's own -50 among them.
TEST_F(HostPixelsTest, AHostThatRefusesTheOutputIsReportedInTheHostsWords) {
    const std::pair<Result, const char*> cases[] = {
        {kOutOfMemory, "There is not enough memory."},
        {-34, "The disk is full."},
        {kBadParameter, kParameterError},
        {-42, kUnknownHostError},
    };
    for (const auto& [code, text] : cases) {
        // Only the calls that hand over output fail, so the filter starts normally and the code
        // arises in the write itself.
        host_.options.fault = [code](StandIn::Call call) {
            return call == StandIn::Call::AdvanceState ? code : kSuccess;
        };
        script_.start = [](CKolvariumFilter&) {
            WriteSmallOutput();
            return true;
        };
        // The host gets kFailureReported instead of its own code back, because the module has
        // already shown the message and a second one from the host would repeat it.
        EXPECT_EQ(Run().result, kFailureReported) << code;
        EXPECT_THAT(alerts_.TakeTexts(), ElementsAre(std::string("The operation could not be completed.\n\n") + text))
            << code;
    }
    // Without a way to hand pixels over, the module refuses on the host's behalf.
    BeforeStart([](FilterRecord& record) { record.advanceState = nullptr; });
    // Clears the code injected by the last round, so that the missing callback alone accounts for
    // the error.
    host_.options.fault = nullptr;
    DuringStart([&](CKolvariumFilter&) {
        EXPECT_THAT(ExplanationOf([] { WriteSmallOutput(); }), Optional(HasSubstr(kParameterError)));
    });
}

// The drawing is 600 by 540 device pixels at either scale. At scale 2 the destination is given as
// 300 by 270 at (3, 2), which the port doubles back to (6, 4), so the same device pixels can be
// checked both times.
TEST_F(HostPixelsTest, TheHostDrawsAnImageInPiecesAtThePortsScale) {
    const CMemoryPixmap pixmap = NoisePixmap({20, 40, 620, 580}, 8, 3);
    DuringStart([&](CKolvariumFilter& filter) {
        for (const int scale : {1, 2}) {
            CImage image(640, 560);
            SetDCScale(image.GetHDC(), scale);
            filter.DrawImage(pixmap, pixmap.GetBounds() / scale, image, CIntPoint(6, 4) / scale, Transparency::Use);
            // The middle two points lie on either side of 512 in opposite axes, where pieces that
            // were misplaced or swapped would show. The last is the final pixel of the image.
            for (const CIntPoint at :
                 {CIntPoint(0, 0), CIntPoint(511, 512), CIntPoint(512, 511), CIntPoint(599, 539)}) {
                // The offset is added to the pixmap's own top left corner, (20, 40), because its
                // coordinates do not start at zero.
                const Samples rgb = ReadSamples(pixmap, CIntRect(20, 40, 21, 41) + at);
                EXPECT_EQ(ColorAt(image.GetPixmap(), 6 + at.x, 4 + at.y), rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
            }
        }
    });
}

TEST_F(HostPixelsTest, TheHostIsToldThatItDrawsBytesOfTheDocumentsColourSpace) {
    // Static because displayPixels is a plain function pointer: a lambda assigned to it cannot
    // capture, but it can use static variables.
    static std::vector<std::pair<int32_t, int32_t>> drawn;  // modes and bytes per sample
    BeforeStart([](FilterRecord& record) {
        record.displayPixels = [](const PixelMap* map, const Rect32*, int32_t, int32_t, void*) {
            drawn.emplace_back(map->imageMode, map->columnBytes);
            return kSuccess;
        };
    });
    // Each document mode is paired with the 8-bit mode of the same colour space, which is how the
    // map has to be labelled.
    const std::pair<ImageMode, ImageMode> cases[] = {{ImageMode::Gray16, ImageMode::Gray8},
                                                     {ImageMode::RGB32, ImageMode::RGB8},
                                                     {ImageMode::Lab16, ImageMode::Lab8},
                                                     {ImageMode::CMYK16, ImageMode::CMYK8},
                                                     {ImageMode::RGB8, ImageMode::RGB8}};
    for (const auto& [documentMode, drawnMode] : cases) {
        document_ = NoiseDocument(documentMode, 8, 6);
        // The list outlives each round, so it is emptied to count the calls of this document mode
        // alone.
        drawn.clear();
        DuringStart([&](CKolvariumFilter& filter) {
            CImage image(4, 4);
            // Both depths are drawn, but a single call with one byte per sample is expected, so
            // drawing the 16-bit pixmap must not hand the host a map.
            for (const int depth : {8, 16}) {
                const CMemoryPixmap pixmap = NoisePixmap({0, 0, 4, 4}, depth, 4);
                filter.DrawImage(pixmap, pixmap.GetBounds(), image, {}, Transparency::Use);
            }
        });
        EXPECT_THAT(drawn, ElementsAre(std::pair(static_cast<int32_t>(drawnMode), 1)));
    }

    // The stand-in host draws only 8-bit maps, and so draws nothing of one labelled with a 16-bit mode.
    document_ = NoiseDocument(ImageMode::RGB16, 8, 6);
    // Removes the recording callback, so that the host's own drawing function runs and leaves
    // pixels to compare.
    host_.options.beforeSelector = nullptr;
    DuringStart([](CKolvariumFilter& filter) {
        const CMemoryPixmap pixmap = NoisePixmap({0, 0, 2, 2}, 8, 3);
        CImage image(2, 2);
        filter.DrawImage(pixmap, pixmap.GetBounds(), image, {}, Transparency::Ignore);
        const Samples rgb = ReadSamples(pixmap, {1, 1, 2, 2});
        EXPECT_EQ(ColorAt(image.GetPixmap(), 1, 1), rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
    });
}

// The pattern is a checkerboard of 8-pixel squares, white where the square's column and row add up
// to an even number. (592, 592) is square 74, 74 and white; (584, 592) is square 73, 74 and grey.
TEST_F(HostPixelsTest, TransparentPixelsShowTheHostsPattern) {
    DuringStart([](CKolvariumFilter& filter) {
        const CVirtualPixmap& pattern = filter.GetTransparencyPattern32(600);
        // A second request for the same size must return the same object and not build the pattern
        // again.
        EXPECT_EQ(&filter.GetTransparencyPattern32(600), &pattern);
        EXPECT_EQ(ColorAt(pattern, 592, 592), 0xFFFFFFU);
        EXPECT_EQ(ColorAt(pattern, 584, 592), 0xCCCCCCU);
        // The grey palette runs from white to black, and GDI matches colours to it only roughly.
        EXPECT_THAT(ReadSamples(filter.GetTransparencyPattern8(16), {7, 0, 9, 1}),
                    ElementsAre(testing::Lt(8U), testing::Gt(40U)));

        // All four planes are zero. With transparency in use the pattern shows through, and (8, 0)
        // lies in a grey square; with transparency ignored the same pixels come out black.
        CMemoryPixmap empty(8, 16, 16, 4);
        empty.Clear();
        CImage image(16, 16);
        filter.DrawImage(empty, empty.GetBounds(), image, {}, Transparency::Use);
        EXPECT_EQ(ColorAt(image.GetPixmap(), 8, 0), 0xCCCCCCU);
        filter.DrawImage(empty, empty.GetBounds(), image, {}, Transparency::Ignore);
        EXPECT_EQ(ColorAt(image.GetPixmap(), 8, 0), 0U);
    });
}

// Two runs are needed, because what is tested is that the rejection is remembered from one run to
// the next.
TEST_F(HostPixelsTest, AnExtendedMapIsNotOfferedAgainOnceTheHostHasRejectedIt) {
    static std::vector<int32_t> versions;
    BeforeStart([](FilterRecord& record) {
        record.displayPixels = [](const PixelMap* map, const Rect32*, int32_t, int32_t, void*) {
            versions.push_back(map->version);
            // Refuses anything but version 1, so the first map of version 2 has to be offered
            // again in the plain form.
            return map->version == 1 ? kSuccess : kBadParameter;
        };
    });
    for (int run = 0; run < 2; ++run) {
        DuringStart([](CKolvariumFilter& filter) {
            CImage image(1, 1);
            filter.DisplayPixelMap({.version = 2}, {}, image, {});
        });
    }
    // The first run tries 2 and falls back to 1. The second goes straight to 1, although it is
    // again given a map of version 2.
    EXPECT_THAT(versions, ElementsAre(2, 1, 1));
}

}  // namespace
}  // namespace Testing

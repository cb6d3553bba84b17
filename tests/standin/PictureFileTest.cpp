#include "standin/PictureFile.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "standin/Files.h"
#include "standin/Orientation.h"
#include "tests/support/Documents.h"
#include "tests/support/Paths.h"

namespace StandIn {
namespace {

using namespace std::string_literals;
using enum ImageMode;
using Testing::Ramps;

float LargestDifference(const Document& a, const Document& b) {
    float largest = 0.0f;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            for (int plane = 0; plane < a.Planes(); ++plane) {
                largest = std::max(largest, std::abs(a.Sample(x, y, plane) - b.Sample(x, y, plane)));
            }
        }
    }
    return largest;
}

class PictureFile : public testing::Test {
protected:
    std::filesystem::path Store(const std::filesystem::path& name, std::string_view bytes) const {
        PendingFile file(folder_ / name);
        file.Write(bytes);
        file.Commit();
        return folder_ / name;
    }

    Testing::TemporaryFolder folder_;
};

TEST_F(PictureFile, KeepsDepthTransparencyAndResolutionWhereTheFormatCan) {
    const struct {
        const wchar_t* name;
        ImageMode mode;
        bool hasTransparency;
        ImageMode modeInFile;
        float tolerance;
    } cases[] = {
        {L"é 写.png", RGB8, false, RGB8, 0},     {L"a.PNG", RGB8, true, RGB8, 0},
        {L"b.png", RGB16, true, RGB16, 0},       {L"c.png", Gray16, false, Gray16, 0},
        {L"d.png", Gray8, true, Gray8, 0},       {L"e.png", RGB32, false, RGB16, 1e-4f},
        {L"f.png", CMYK8, false, RGB8, 0},       {L"g.tif", RGB16, false, RGB16, 0},
        {L"h.tiff", Gray8, false, Gray8, 0},     {L"i.jpg", RGB16, false, RGB8, 0.02f},
        {L"j.jpeg", CMYK8, false, CMYK8, 0.02f},
    };
    for (const auto& [name, mode, hasTransparency, modeInFile, tolerance] : cases) {
        SCOPED_TRACE(ToUtf8(name));
        const Document saved = Ramps(mode, hasTransparency);
        const Document loaded = LoadPicture(Store(name, EncodePicture(saved, FormatOfName(name).value())));
        ASSERT_EQ(loaded.mode, modeInFile);
        ASSERT_EQ(loaded.hasTransparency, hasTransparency);
        EXPECT_LE(LargestDifference(loaded, Convert(saved, modeInFile, hasTransparency)), tolerance);
        EXPECT_NEAR(loaded.horizontalResolution, 300.0, 0.1);
    }
}

TEST_F(PictureFile, ReadsRedFirst) {
    const Document coffee = LoadPicture(Testing::PhotographPath("coffee"));
    EXPECT_GT(coffee.Sample(10, 300, 0), coffee.Sample(10, 300, 2) + 0.2f) << "the table is brown";
}

TEST_F(PictureFile, ReadsTheHighByteFirst) {
    const Document deep = LoadPicture(Testing::PngSuiteFolder() / "basn0g16.png");
    EXPECT_NEAR(deep.Sample(10, 0, 0), 23040 / 65535.0f, 1e-4f);
}

TEST_F(PictureFile, TurnsACameraPictureUpright) {
    const Document stored = Ramps(Gray8);
    std::string jpeg = EncodePicture(stored, PictureFormat::Jpeg);
    const std::string turnClockwise =
        "\xFF\xE1\0\x22"
        "Exif\0\0"
        "MM\0*\0\0\0\x08"
        "\0\1"
        "\x01\x12\0\3\0\0\0\1\0\6\0\0"
        "\0\0\0\0"s;
    jpeg.insert(2, turnClockwise);

    const Document upright = LoadPicture(Store("portrait.jpg", jpeg));
    ASSERT_EQ(upright.width, stored.height);
    EXPECT_NEAR(upright.Sample(upright.width - 1, 0, 0), stored.Sample(0, 0, 0), 0.02f);
    EXPECT_NEAR(upright.Sample(0, 0, 0), stored.Sample(0, stored.height - 1, 0), 0.02f);
    EXPECT_EQ(TurnUpright(TurnUpright(stored, 6), 8).pixels, stored.pixels);
    for (size_t length = 0; length < 28; ++length) {
        EXPECT_EQ(FindOrientation(jpeg.substr(0, length)), 1);
    }
}

TEST_F(PictureFile, ColourSpacesConvertThereAndBack) {
    const Document rgb = Ramps(RGB16);
    for (const ImageMode mode : {Lab16, CMYK16, RGB32}) {
        EXPECT_LT(LargestDifference(rgb, Convert(Convert(rgb, mode, false), RGB16, false)), 0.001f);
    }
    EXPECT_THAT(FromRgb(ColorSpace::Lab, {1, 0, 0}),
                testing::Pointwise(testing::FloatNear(0.005f), Color{0.532f, 0.5f + 80.1f / 255, 0.5f + 67.2f / 255}));
}

TEST_F(PictureFile, AnUnfinishedFileLeavesTheOldOneAndNoDraft) {
    const std::filesystem::path path = Store("kept.png", "old");
    PendingFile(path).Write("new");
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
    EXPECT_THROW(PendingFile(folder_ / "missing" / "new.png"), Error);
    EXPECT_THAT([&] { (void)LoadPicture(path); }, testing::ThrowsMessage<Error>(testing::HasSubstr("not a picture")));
}

}  // namespace
}  // namespace StandIn

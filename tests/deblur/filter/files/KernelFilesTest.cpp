#include <gmock/gmock.h>
#include <png.h>

#include <cstring>
#include <fstream>

#include "deblur/engine/image/arithmetic.h"
#include "tests/deblur/filter/model/ModelFixture.h"
#include "tests/support/EngineImages.h"
#include "tests/support/Paths.h"
#include "welkin/runtime/base/FourCC.h"
#include "welkin/runtime/storage/CFilePort.h"
#include "welkin/runtime/storage/WholeFile.h"

namespace Project {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kUnrecognized[] = "Unrecognized file format.";

// Places in a workspace file.
constexpr size_t kCountOffset = 18;
constexpr size_t kActiveIndexOffset = 22;
constexpr size_t kFirstTagOffset = 26;
constexpr size_t kFirstRegionOffset = 30;
constexpr size_t kFirstSideOffset = 111;

template <class Value>
Bytes Patched(Bytes bytes, size_t offset, Value value) {
    std::memcpy(&bytes[offset], &value, sizeof value);
    return bytes;
}

// Every pixel has the same samples.
Bytes EncodePng(uint32_t format, uint32_t width, uint32_t height, const Bytes& pixel) {
    png_image image{.version = PNG_IMAGE_VERSION, .width = width, .height = height, .format = format};
    Bytes samples(width * height * pixel.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = pixel[i % pixel.size()];
    }
    Bytes png(4096);
    size_t length = png.size();
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &length, 0, samples.data(), 0, nullptr));
    png.resize(length);
    return png;
}

class KernelFiles : public ModelFixture {
protected:
    [[nodiscard]] CDirectory Folder() const {
        return CDirectory::FromEntry(CVolEntry::FromWidePath(folder_.Path().wstring()));
    }
    [[nodiscard]] CFile File(const char* name) const { return {Folder(), name, IfMissing::Create}; }
    [[nodiscard]] std::string Message() const { return collection_->GetMessage().ToStdString(); }

    [[nodiscard]] CFile FileOf(const Bytes& bytes) const {
        std::ofstream(folder_ / "given", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
        return File("given");
    }

    Bytes SavedWorkspace() {
        EXPECT_TRUE(collection_->SaveWorkspaceFile(Folder(), "saved.dbw"));
        return BytesOf(ReadWholeFile(File("saved.dbw")));
    }

    [[nodiscard]] std::vector<KernelType> Kinds() const {
        std::vector<KernelType> kinds(collection_->GetKernelCount());
        std::ranges::generate(kinds,
                              [&, index = 0]() mutable { return collection_->GetKernel(index++)->GetKernelType(); });
        return kinds;
    }

    Testing::TemporaryFolder folder_;
};

TEST_F(KernelFiles, WorkspaceBringsAllKindsBackInAnotherRun) {
    Bytes file;
    Bytes body;
    WithBlankImage(300, 200, [&] {
        AddEstimated().GetSettings().loupePosition = {12.5, 40};
        AddManual();
        AddReadOnly();
        collection_->DeactivateKernel(1);
        collection_->SetActiveIndex(2);
        EXPECT_TRUE(collection_->IsWorkspaceModified());
        file = SavedWorkspace();
        body = Body();

        EXPECT_FALSE(collection_->IsWorkspaceModified());
        tasks_->Undo();
        AddReadOnly();
        EXPECT_TRUE(collection_->IsWorkspaceModified());
    });
    EXPECT_THAT(std::span(file).first(4), ElementsAre(0x53, 0x57, 0x42, 0x44));

    WithBlankImage(300, 200, [&] {
        AddManual();
        EXPECT_TRUE(collection_->LoadWorkspaceFile(FileOf(file)));
        EXPECT_TRUE(Body() == body);
        EXPECT_FALSE(tasks_->CanUndo());
        EXPECT_FALSE(collection_->IsWorkspaceModified());
        EXPECT_FALSE(GetFilter()->IsAutoEstimate());
    });
    WithBlankImage(200, 300, [&] {
        EXPECT_FALSE(collection_->LoadWorkspaceFile(FileOf(file)));
        EXPECT_EQ(Message(),
                  "Image size doesn't match.\nValue in the loaded file: 300x200\nValue of the current image: 200x300");
        EXPECT_EQ(collection_->GetKernelCount(), 0);
    });
}

TEST_F(KernelFiles, KernelsOutsideTheImageAreLeftOut) {
    WithBlankImage(300, 200, [&] {
        AddManual();
        AddEstimated({250, 0, 350, 100});
        AddReadOnly();
        collection_->DeactivateKernel(0);
        collection_->SetActiveIndex(1);
        EXPECT_TRUE(collection_->SaveBlurTraceFile(Folder(), "outside.knl"));
        collection_->SetActiveIndex(2);

        EXPECT_FALSE(collection_->LoadWorkspaceFile(FileOf(SavedWorkspace())));
        EXPECT_THAT(Message(), HasSubstr("Some of the traces were not loaded"));
        EXPECT_THAT(Kinds(), ElementsAre(KernelType::kManual, KernelType::kReadOnly));
        EXPECT_THAT(collection_->GetActiveKernelsOrdered(), ElementsAre(collection_->GetActiveKernel()));
        EXPECT_FALSE(GetFilter()->IsAutoEstimate());

        EXPECT_FALSE(collection_->LoadBlurTraceFile(File("outside.knl"), kNoKernel));
        EXPECT_THAT(Message(), HasSubstr("out of the image bounds"));
    });
}

TEST_F(KernelFiles, ReadOnlyKernelWithoutARegionSurvivesSaving) {
    WithBlankImage(300, 200, [&] {
        Add(PReadOnlyKernel(NewKernelSettings()));
        EXPECT_TRUE(collection_->LoadWorkspaceFile(FileOf(SavedWorkspace())));
    });
}

TEST_F(KernelFiles, OldVersionsLoadAsTheRightKinds) {
    using enum KernelType;
    const struct {
        uint16_t version;
        uint8_t readOnly;
        float strokeEnd;
        KernelType kind;
    } kCases[] = {{0, 0, 0, kEstimated}, {1, 0, 0, kEstimated}, {2, 1, 0, kReadOnly}, {3, 0, 0, kEstimated},
                  {3, 1, 0, kReadOnly},  {4, 1, 0, kReadOnly},  {4, 1, 9, kManual}};
    WithBlankImage(300, 200, [&] {
        for (const auto& c : kCases) {
            SCOPED_TRACE(c.version);
            const uint8_t flag = 1;
            CMemoryContainer file;
            const auto putIf = [&](bool present, auto... values) { present ? Put(file, values...) : void(); };
            Put(file, FourCC("DBWS"), FourCC("Vers"), c.version, 300, 200, 1, 0);
            Put(file, 250, 0, 350, 100);  // Old records are not tested against the image.
            Put(file, 2, 15, 0, 0.5f, 0.3f, 1.0f, flag, flag, flag, 0.0005f, 0.6f, 20, 1);
            putIf(c.version < 3, uint16_t{0});
            Put(file, flag, uint8_t{200});
            putIf(c.version > 1, 5.0, 6.0);
            putIf(c.version > 2, 0.7f);
            Put(file, 1, 1.0f);
            putIf(c.version > 1, c.readOnly);
            putIf(c.version > 3, 0.0f, 0.0f, c.strokeEnd, 0.0f);
            Put(file, 1, 0, 44);

            ASSERT_TRUE(collection_->LoadWorkspaceFile(FileOf(BytesOf(file))));
            EXPECT_THAT(Kinds(), ElementsAre(c.kind));
            const KernelSettings& settings = collection_->GetActiveKernel()->GetSettings();
            EXPECT_EQ(std::tuple(settings.sizeMode, settings.smoothing, settings.saturationThreshold,
                                 settings.artifactSuppression, collection_->GetDefaultKernelSize()),
                      std::tuple(KernelSizeMode::kMedium, 0.6f, 200, c.version > 2 ? 0.7f : 0.3f, 44));
            EXPECT_EQ(collection_->CountAppliedKernels(), 1);
        }
    });
}

TEST_F(KernelFiles, DamagedFilesAreRefusedAndChangeNothing) {
    WithBlankImage(300, 200, [&] {
        AddManual().SetKernelImage(ZanthDeblur::matrix(3, 3, 0.1f));
        const Bytes good = SavedWorkspace();
        const size_t strokeOffset = kFirstSideOffset + 4 + 9 * sizeof(float);
        std::vector<Bytes> damaged = {Patched(good, 0, ReverseBytes(FourCC("DBWS"))),
                                      Patched(good, kCountOffset, -1),
                                      Patched(good, kFirstTagOffset, 4),
                                      Patched(good, kFirstSideOffset, 2),
                                      Patched(good, kFirstSideOffset, 0x8001),
                                      Patched(good, kFirstSideOffset, 0x80000001),
                                      Patched(good, strokeOffset, INFINITY),
                                      Patched(good, strokeOffset + 16, -1)};
        for (size_t length = 0; length < good.size(); ++length) {
            damaged.emplace_back(good.begin(), good.begin() + length);
        }

        AddReadOnly();
        const Bytes before = Body();
        for (const Bytes& bytes : damaged) {
            SCOPED_TRACE(&bytes - damaged.data());
            ASSERT_FALSE(collection_->LoadWorkspaceFile(FileOf(bytes)));
            ASSERT_EQ(Message(), kUnrecognized);
        }
        EXPECT_FALSE(collection_->LoadBlurTraceFile(FileOf(Patched(good, kCountOffset, 7)), 0)) << "an unknown tag";
        EXPECT_TRUE(collection_->CheckContainerFile(FileOf(good)));
        EXPECT_FALSE(collection_->CheckContainerFile(FileOf({})));
        EXPECT_EQ(Message(), kUnrecognized);

        EXPECT_TRUE(Body() == before);
        EXPECT_TRUE(tasks_->CanUndo());
        EXPECT_TRUE(GetFilter()->IsAutoEstimate());
    });
}

TEST_F(KernelFiles, WildIndicesRegionsAndValuesAreTamed) {
    WithBlankImage(300, 200, [&] {
        AddEstimated();
        Bytes file = SavedWorkspace();
        file = Patched(file, kActiveIndexOffset, 5);
        file = Patched(file, kFirstRegionOffset, CIntRect(INT32_MAX, 0, INT32_MIN, 9));
        file = Patched(file, kFirstSideOffset + 4, NAN);
        file = Patched(file, file.size() - 8, std::array{99, -1});  // The applied index and the default size.

        ASSERT_TRUE(collection_->LoadWorkspaceFile(FileOf(file)));
        EXPECT_EQ(collection_->GetActiveIndex(), kNoKernel);
        EXPECT_EQ(collection_->GetActiveCount(), 0);
        EXPECT_EQ(collection_->GetDefaultKernelSize(), 300);
        EXPECT_EQ(collection_->GetKernel(0)->GetKernelImage()(0, 0), 0);
        EXPECT_FALSE(collection_->GetKernel(0)->SetKernelSize(11, {}));
    });
}

TEST_F(KernelFiles, AppliedKernelThatNoPositionNamesIsSkipped) {
    WithBlankImage(300, 200, [&] {
        AddEstimated();
        AddReadOnly();
        Bytes file = SavedWorkspace();
        file.resize(file.size() - 4 * sizeof(uint32_t));  // The applied count, both indices and the default size.
        CMemoryContainer tail;
        Put(tail, 3u, 0xFFFFFFFFu, 1u, 0xFFFFFFFFu, 0u);
        file.insert(file.end(), tail.Bytes().begin(), tail.Bytes().end());

        ASSERT_TRUE(collection_->LoadWorkspaceFile(FileOf(file))) << Message();
        EXPECT_EQ(collection_->GetKernelCount(), 2);
        EXPECT_THAT(collection_->GetActiveKernelsOrdered(), ElementsAre(collection_->GetKernel(1)));
        const Bytes saved = SavedWorkspace();
        EXPECT_EQ(Bytes(saved.end() - 3 * sizeof(uint32_t), saved.end()), (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    });
}

TEST_F(KernelFiles, FailedSaveLeavesTheOldFileAndNothingElse) {
    WithBlankImage(300, 200, [&] {
        const Bytes old = SavedWorkspace();
        AddManual();
        {
            const CFilePort inUse(File("saved.dbw"), FileAccess::Read);
            EXPECT_FALSE(collection_->SaveWorkspaceFile(Folder(), "saved.dbw"));
        }
        EXPECT_TRUE(collection_->IsWorkspaceModified());
        EXPECT_FALSE(collection_->SaveBlurTraceFile(Folder(), "saved.dbw")) << "no kernel is active";
        collection_->SetActiveIndex(0);
        collection_->GetKernel(0)->SetKernelImage({});
        EXPECT_FALSE(collection_->SaveBlurTracePng(Folder(), "saved.dbw"));

        EXPECT_EQ(BytesOf(ReadWholeFile(File("saved.dbw"))), old);
        EXPECT_EQ(Folder().ListEntries().size(), 1u);
    });
}

TEST_F(KernelFiles, OneKernelComesBackFromEitherFormatAsAnUndoStep) {
    WithBlankImage(300, 200, [&] {
        const ZanthDeblur::matrix image = AddEstimated().GetKernelImage();
        collection_->SetActiveIndex(0);
        EXPECT_TRUE(collection_->SaveBlurTraceFile(Folder(), "one.knl"));
        EXPECT_TRUE(collection_->SaveBlurTracePng(Folder(), "one.png"));

        ASSERT_TRUE(collection_->LoadBlurTraceFile(File("one.knl"), kNoKernel));
        ASSERT_TRUE(collection_->LoadBlurTracePng(File("one.png"), 0));
        EXPECT_THAT(Kinds(), ElementsAre(KernelType::kReadOnly, KernelType::kEstimated, KernelType::kEstimated));
        EXPECT_TRUE(Testing::ImagesNear(collection_->GetKernel(0)->GetKernelImage(), image, 1e-5f));
        EXPECT_TRUE(Testing::ImagesNear(collection_->GetKernel(2)->GetKernelImage(), image, 0));
        EXPECT_EQ(CIntRect(collection_->GetKernel(0)->GetRegion()), CIntRect(135, 85, 166, 116));

        tasks_->Undo();
        tasks_->Undo();
        EXPECT_EQ(collection_->GetKernelCount(), 1);
    });
}

TEST_F(KernelFiles, EvenPictureGainsARowAndAColumnAndSumsToOne) {
    WithBlankImage(90, 60, [&] {
        ASSERT_TRUE(collection_->LoadBlurTracePng(FileOf(EncodePng(PNG_FORMAT_RGB, 10, 10, {255, 0, 9})), kNoKernel));
        ZanthDeblur::matrix expected(11, 11, 0.0f);
        expected.subView(0, 0, 10, 10).fill(0.01f);
        EXPECT_TRUE(Testing::ImagesNear(collection_->GetKernel(0)->GetKernelImage(), expected, 1e-6f));

        ASSERT_TRUE(collection_->LoadBlurTracePng(FileOf(EncodePng(PNG_FORMAT_GRAY, 19, 19, {0})), kNoKernel));
        EXPECT_EQ(ZanthDeblur::sumAbs(collection_->GetKernel(1)->GetKernelImage()), 0);
    });
}

TEST_F(KernelFiles, UnsuitablePicturesAreRefusedWithTheirReason) {
    const Bytes good = EncodePng(PNG_FORMAT_GRAY, 11, 11, {9});
    const std::pair<Bytes, const char*> kCases[] = {
        {Bytes(20, 'x'), "16-bit gray-scale PNG format only"},
        {EncodePng(PNG_FORMAT_GA, 11, 11, {9, 9}), "transparent grayscale"},
        {EncodePng(PNG_FORMAT_RGBA, 11, 11, {9, 9, 9, 9}), "8/16-bit grayscale or RGB"},
        {EncodePng(PNG_FORMAT_GRAY, 11, 13, {9}), "a square image"},
        {EncodePng(PNG_FORMAT_GRAY, 9, 9, {9}), "greater than 10 pixels"},
        {EncodePng(PNG_FORMAT_GRAY, 21, 21, {9}), "too large"},
        {Bytes(good.begin(), good.begin() + 20), kUnrecognized},
        {Bytes(good.begin(), good.end() - 20), kUnrecognized},
        {{}, kUnrecognized}};
    WithBlankImage(90, 60, [&] {
        for (const auto& [png, reason] : kCases) {
            EXPECT_FALSE(collection_->LoadBlurTracePng(FileOf(png), kNoKernel));
            EXPECT_THAT(Message(), HasSubstr(reason));
        }
        EXPECT_EQ(collection_->GetKernelCount(), 0);
    });
}

}  // namespace
}  // namespace Project

// Everything that the filter reads from outside, damaged at random. The checked build turns a wild access into a crash.
#include <gmock/gmock.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "deblur/filter/files/Preferences.h"
#include "deblur/filter/run/BehavioralParameters.h"
#include "deblur/filter/stages/PImageHub.h"
#include "tests/deblur/filter/model/ModelFixture.h"
#include "tests/support/Mutator.h"
#include "tests/support/Paths.h"
#include "tests/support/Soak.h"
#include "tests/support/SystemFaults.h"
#include "welkin/host/FilterEntry.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/storage/CDirectory.h"
#include "welkin/runtime/storage/CFile.h"

namespace Project {
namespace {

using StandIn::Descriptor;
using Testing::Rounds;

constexpr int kSide = 100;
// Far more than anything on so small a picture needs.
constexpr size_t kRunawayBytes = 32 << 20;
// Of the inputs that are taken, one in so many is also deblurred with.
constexpr int kRenderInterval = 16;

// Small, so that most damage hits the fields around it.
ZanthDeblur::matrix DiagonalKernel(int side) {
    ZanthDeblur::matrix kernel(side, side, 0.0f);
    for (int i = 0; i < side; ++i) {
        kernel(i, i) = 1.0f / static_cast<float>(side);
    }
    return kernel;
}

Bytes ReadBytes(const std::filesystem::path& path) {
    Bytes bytes(std::filesystem::file_size(path));
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
    return bytes;
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    // Opening truncates the old file, and the temporary stream closes at the end of the statement,
    // so the next reader finds exactly these bytes.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}

// Without this the decoder would stop at the first damaged chunk.
void MendPngChecksums(Bytes& png) {
    constexpr size_t kWord = sizeof(uint32_t);
    // Starts behind the 8-byte signature. A chunk has a length, a type, its data and a checksum,
    // thus at least three words.
    for (size_t chunk = 2 * kWord; chunk + 3 * kWord <= png.size();) {
        uint32_t length = 0;
        std::memcpy(&length, &png[chunk], kWord);
        // The checksum covers type and data but not the length, which is stored with its high byte
        // first. For a first chunk with 13 bytes of data this is 17, and the next chunk starts at
        // 8 + 17 + 8 = 33.
        const size_t checked = kWord + ReverseBytes(length);
        // A damaged length can point beyond the end; the chunks from there on stay as they are.
        if (chunk + checked + 2 * kWord > png.size()) {
            return;
        }
        const uint32_t sum = ReverseBytes(static_cast<uint32_t>(crc32_z(0, &png[chunk + kWord], checked)));
        std::memcpy(&png[chunk + kWord + checked], &sum, kWord);
        chunk += checked + 2 * kWord;
    }
}

// Damages stored data over and over and offers it to the filter. Repeat drives the rounds and
// counts what was taken; the helpers below it save intact inputs, damage copies of them, and
// compare the model's state before and after each load.
class DamagedInput : public ModelFixture {
protected:
    // `offer` damages an input, hands it to the filter and answers whether it was taken.
    void Repeat(int rounds, const std::function<bool()>& offer) {
        // Declared before the limit, whose callback writes to it by reference.
        std::atomic<size_t> runaway = 0;
        const Testing::SystemFaults limit(::GetModuleHandleW(nullptr), [&](Testing::SystemCall, size_t bytes) {
            // Notes the size and answers true: the value assigned is at least kRunawayBytes, so it
            // is not 0.
            return bytes >= kRunawayBytes && (runaway = bytes) != 0;
        });
        int taken = 0;
        // Stops at the first failure, so the trace shows the round that caused it.
        for (int round = 0; round < rounds && !HasFailure(); ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round);
            taken += offer() ? 1 : 0;
            EXPECT_EQ(runaway, 0u);
        }
        std::printf("%d mutations, %d taken\n", rounds, taken);
        // Unless some inputs are taken and some refused, the damage is too harsh or too slight to
        // exercise both paths.
        EXPECT_GT(taken, 0);
        EXPECT_LT(taken, rounds);
    }

    // One of each kind.
    void WithKernels(const std::function<void()>& body) {
        // The body runs in here because the three kernels are locals of this callback and end with
        // it.
        WithImage(picture_, [&] {
            const KernelSettings settings(5);
            const CIntRect region{8, 8, 56, 56};
            PEstimatedKernel estimated(region, settings);
            PReadOnlyKernel readOnly(settings);
            for (PKernel* kernel : std::initializer_list<PKernel*>{&estimated, &readOnly}) {
                kernel->SetRegion(CFloatRect(region));
                kernel->SetEstimatedRegion(CFloatRect(region));
                kernel->SetKernelImage(DiagonalKernel(settings.kernelSize));
            }
            PManualKernel manual(settings);
            manual.SetFromPoints({30, 30}, {33, 28});
            Add(estimated);
            Add(readOnly);
            Add(manual);
            body();
        });
    }

    // The bytes that `save` writes for each kernel.
    template <class Save>
    std::vector<Bytes> SaveEachKernel(Save save) {
        std::vector<Bytes> files;
        for (int index = 0; index < collection_->GetKernelCount(); ++index) {
            // Each save overwrites the same file, so its bytes are read before the next one.
            collection_->SetActiveIndex(index);
            EXPECT_TRUE((collection_->*save)(directory_, "file"));
            files.push_back(ReadBytes(folder_ / "file"));
        }
        return files;
    }

    Bytes MutatedOneOf(const std::vector<Bytes>& files) {
        return mutator_.Mutated(files[mutator_.Below(files.size())]);
    }

    // A kernel that is taken is undone again.
    bool OfferKernel(const Bytes& bytes, bool (KernelCollection::*load)(const CFile&, int)) {
        WriteBytes(folder_ / "file", bytes);
        const Bytes before = Body();
        const bool taken = (collection_->*load)(file_, kNoKernel);
        EXPECT_EQ(collection_->GetMessage().IsEmpty(), taken);
        if (taken) {
            // Rendering comes before the undo, while the kernel from the damaged file is still in
            // the collection.
            SometimesRender();
            tasks_->Undo();
        }
        // Holds on both paths: a refusal changes nothing, and undoing brings back the exact bytes.
        EXPECT_EQ(Body(), before);
        return taken;
    }

    void SometimesRender() {
        if (mutator_.Below(kRenderInterval) == 0) {
            // Results from before the damage must not stand in for a new render.
            collection_->InvalidateResults();
            EXPECT_TRUE(GetFilter()->GetImageHub()->RenderFinal());
        }
    }

    // A whole run of the filter as it ships, but with its alerts noted instead of shown.
    bool Play(const Descriptor& recording) {
        StandIn::Document document = picture_;
        player_.descriptor = recording;
        const StandIn::Outcome outcome = player_.Run(document, StandIn::Invocation::Play);
        // What the run held from the host must be given back, even if it did not finish.
        EXPECT_EQ(outcome.held, StandIn::Holdings{});
        alerts_.Take();
        return outcome.ending == StandIn::Ending::Finished;
    }

    Descriptor MutatedRecording() {
        Descriptor recording = Testing::RecordedKernel(DiagonalKernel(5), picture_);
        auto& entries = recording.entries;
        // Refers into the list of entries, so case 0, which erases one, must not go on to the
        // default. The last entry has to hold bytes, or std::get throws.
        auto& body = std::get<Bytes>(entries.back().value);
        const auto entry = entries.begin() + static_cast<ptrdiff_t>(mutator_.Below(entries.size()));
        // Six of ten draws damage the body, one of them after setting a lower format version as
        // well. The others drop an entry, swap it with the last, or overwrite its value with a
        // number or a flag.
        switch (mutator_.Below(10)) {
            case 0: entries.erase(entry); break;
            case 1: std::swap(*entry, entries.back()); break;
            case 2: entry->value = static_cast<int32_t>(mutator_.AwkwardWord()); break;
            case 3: entry->value = true; break;
            case 4: entries.front().value = static_cast<int32_t>(mutator_.Below(kKernelFormatVersion)); [[fallthrough]];
            default: body = mutator_.Mutated(body);
        }
        return recording;
    }

    static void Enter(int16_t selector, void* record, intptr_t* data, int16_t* result) {
        FilterEntryDispatch(selector, record, data, result,
                            []() -> std::unique_ptr<CKolvariumFilter> { return std::make_unique<PFilter>(); });
    }

    // With a fixed seed the damage comes in the same order each time, so a round's number is
    // enough to find a failure again.
    Testing::Mutator mutator_{1};
    const StandIn::Document picture_ = Testing::ShakenDocument(kSide, kSide);
    const Testing::TemporaryFolder folder_;
    // Members are initialised in this order: the directory needs the folder, and the file needs
    // the directory.
    const CDirectory directory_ = CDirectory::FromEntry(CVolEntry::FromWidePath(folder_.Path().wstring()));
    const CFile file_{directory_, "file", IfMissing::Create};
    StandIn::Host player_{Enter};
};

TEST_F(DamagedInput, AWorkspaceLoadsOrChangesNothing) {
    WithKernels([&] {
        const Bytes saved = SaveEachKernel(&KernelCollection::SaveWorkspaceFile).front();
        Repeat(Rounds(400, 30000), [&] {
            WriteBytes(folder_ / "file", mutator_.Mutated(saved));
            // Taken anew in each round, since a workspace that loads is not undone and the next
            // round starts from it.
            const Bytes before = Body();
            const bool loaded = collection_->LoadWorkspaceFile(file_);
            const std::string message = collection_->GetMessage().ToStdString();
            EXPECT_EQ(message.empty(), loaded);
            // There is a middle case, in which only some traces load. The answer is then false
            // with this message, but the collection may have changed, so the round counts as
            // taken.
            if (!loaded && !message.starts_with("Some of the traces")) {
                EXPECT_EQ(Body(), before);
                return false;
            }
            SometimesRender();
            // What was taken can be stored and read again.
            CMemoryContainer body(Body());
            const int count = collection_->GetKernelCount();
            // Set before reading, because the body just made is in the current format, whatever
            // version the file had.
            collection_->SetFormatVersion(kKernelFormatVersion);
            collection_->ReadBody(body);
            EXPECT_EQ(collection_->GetKernelCount(), count);
            return true;
        });
    });
}

TEST_F(DamagedInput, AKernelFileLoadsOrChangesNothing) {
    WithKernels([&] {
        const std::vector<Bytes> saved = SaveEachKernel(&KernelCollection::SaveBlurTraceFile);
        Repeat(Rounds(400, 24000),
               [&] { return OfferKernel(MutatedOneOf(saved), &KernelCollection::LoadBlurTraceFile); });
    });
}

TEST_F(DamagedInput, AKernelPngLoadsOrChangesNothing) {
    WithKernels([&] {
        collection_->GetKernel(0)->SetKernelImage(DiagonalKernel(11));
        std::vector<Bytes> saved = {SaveEachKernel(&KernelCollection::SaveBlurTracePng).front()};
        for (const char* name : {"basn2c08.png", "basn2c16.png", "ibasn0g08.png"}) {
            saved.push_back(ReadBytes(Testing::PngSuiteFolder() / name));
        }
        Repeat(Rounds(400, 15000), [&] {
            Bytes png = MutatedOneOf(saved);
            // Mended after the damage, so that the decoder gets as far as the damaged data.
            MendPngChecksums(png);
            return OfferKernel(png, &KernelCollection::LoadBlurTracePng);
        });
    });
}

TEST_F(DamagedInput, PreferencesAreUsableOrRefused) {
    WithKernels([&] {
        Preferences original(parameters_->imageDefaults);
        original.parameters.lastFolder = "C:\\Pictures\\\u00e9t\u00e9";
        CMemoryContainer stored;
        original.WriteTo(stored);
        Repeat(Rounds(1000, 25000), [&] {
            CMemoryContainer data(mutator_.Mutated(BytesOf(stored)));
            // A new object in each round, so that what a failed read left half set is not carried
            // over.
            Preferences preferences(parameters_->imageDefaults);
            try {
                preferences.ReadFrom(data);
            } catch (const CException&) {
                // CException is the one accepted way to refuse; another exception would fail the
                // test.
                return false;
            }
            EXPECT_THAT(preferences.parameters.tileSize, testing::AnyOf(0, testing::AnyOfArray(kTileSizes)));
            const CWindowPlacement& placement = preferences.dialogPlacement;
            EXPECT_TRUE(std::isfinite(placement.position.x) && std::isfinite(placement.position.y));
            CMemoryContainer rewritten;
            preferences.WriteTo(rewritten);
            return true;
        });
    });
}

TEST_F(DamagedInput, BehavioralParametersStayUsable) {
    constexpr std::string_view kText =
        "ui.show_behavioral=true\r\nui.output_log=false\nui.preview_cap=900\nestimate.pyramid_smooth=Bilateral\n"
        "deconv.channels=1,3\n";
    WithKernels([&] {
        Repeat(Rounds(200, 5000), [&] {
            const Bytes text = mutator_.Mutated({kText.begin(), kText.end()});
            Testing::FreshUserProfile::WriteBehavioralParameters(std::string(text.begin(), text.end()));
            // Cleared first, so that it is true below only if the damaged text still switched it
            // on. That is this test's sign that the input was taken.
            parameters_->showBehavioral = false;
            ReadBehavioralParameters();
            EXPECT_GE(parameters_->previewCap, 1);
            EXPECT_TRUE(parameters_->ParseChannels(parameters_->FormatChannels()));
            SometimesRender();
            return parameters_->showBehavioral;
        });
    });
}

TEST_F(DamagedInput, ARecordingPlaysOrIsRefused) {
    Repeat(Rounds(25, 900), [&] { return Play(MutatedRecording()); });
}

// A file of full length is trusted, so the picture may suffer; a shorter one is written anew.
TEST_F(DamagedInput, ACachedTableNeverStopsARun) {
    const Descriptor recording = Testing::RecordedKernel(DiagonalKernel(5), picture_);
    // An undamaged run has to finish first: it leaves behind the table that is damaged below.
    ASSERT_TRUE(Play(recording));
    const std::filesystem::path path = Testing::FreshUserProfile::Folder() / "2_1.tmp";
    const Bytes table = ReadBytes(path);
    Repeat(Rounds(8, 100), [&] {
        Bytes damaged = table;
        // The middle is where a photograph's gradients are looked up.
        const uint32_t word = mutator_.AwkwardWord();
        // size / 8 is the index of the 4-byte word in the middle. In a table of 8192 bytes the
        // word hit lies between 1024 - 8 = 1016 and 1016 + 15 = 1031.
        std::memcpy(&damaged[(table.size() / 8 - 8 + mutator_.Below(16)) * sizeof word], &word, sizeof word);
        damaged = mutator_.Mutated(damaged);
        // Cuts off either one byte or none, so that both short and full files occur.
        damaged.resize(damaged.size() - mutator_.Below(2));
        WriteBytes(path, damaged);
        EXPECT_TRUE(Play(recording));
        // Length alone decides: a file one byte short is replaced by the same table as before,
        // while one that is long enough stays on disk with its damage.
        const bool trusted = damaged.size() >= table.size();
        EXPECT_TRUE(ReadBytes(path) == (trusted ? damaged : table));
        return trusted;
    });
    // Puts the intact table back for whatever uses this profile next.
    WriteBytes(path, table);
}

}  // namespace
}  // namespace Project

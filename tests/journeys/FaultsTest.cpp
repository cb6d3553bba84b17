// Playback through Quellor.dll while one call after another fails: the host's, an allocation, a scratch transfer.
#include <gmock/gmock.h>

#include <atomic>
#include <cstdio>

#include "deblur/engine/image/headroom.h"
#include "standin/Host.h"
#include "tests/support/Documents.h"
#include "tests/support/Mutator.h"
#include "tests/support/Paths.h"
#include "tests/support/Soak.h"
#include "tests/support/SystemFaults.h"

namespace {

using namespace StandIn;
using namespace Testing;
using Welkin::FourCC;

constexpr int kNever = -1;

int CountScratchFiles() {
    const std::string prefix = std::to_string(::GetCurrentProcessId()) + "_";
    return static_cast<int>(
        std::ranges::count_if(std::filesystem::directory_iterator(std::filesystem::temp_directory_path()),
                              [&](const auto& entry) { return entry.path().filename().string().starts_with(prefix); }));
}

class Faults : public testing::Test {
protected:
    // For the hooks: counts a call, and answers whether it is the one to fail.
    bool IsDue() { return calls_++ == due_; }

    // Fails up to `most` of a healthy run's calls, spread over all of it, and its `last` ones; one to a run. Such a run
    // may do without what it was refused, but only if the picture does not show it. Answers how many were stopped.
    int FailInTurn(const Document& original, const Descriptor& recording, int most, int last = 0) {
        // The first run also makes what a process keeps.
        const std::optional<Document> healthy = Play(original, recording, kNever);
        EXPECT_TRUE(healthy && healthy->pixels != original.pixels);
        Play(original, recording, kNever);
        const int calls = calls_;
        const int rounds = HasFailure() ? 0 : std::min(calls, most);

        std::set<int> chosen;
        for (int round = 0; round < rounds; ++round) {
            chosen.insert(round * calls / rounds + static_cast<int>(random_.Below(calls / rounds)));
        }
        for (int due = calls - last; due < calls; ++due) {
            chosen.insert(due);
        }

        int stopped = 0;
        for (const int due : chosen) {
            SCOPED_TRACE(testing::Message() << "call " << due << " of " << calls);
            const std::optional<Document> result = Play(original, recording, due);
            EXPECT_TRUE(!result || result->pixels == healthy->pixels);
            stopped += result ? 0 : 1;
        }
        const std::optional<Document> next = Play(original, recording, kNever);
        EXPECT_TRUE(next && healthy && next->pixels == healthy->pixels);
        std::printf("%zu of %d calls failed, %d runs stopped\n", chosen.size(), calls, stopped);
        return stopped;
    }

    // Without artifact suppression, which is quick and is not what an unread value would stand for.
    static Descriptor Recording(const Document& document) {
        Descriptor recording = RecordedKernel(ShakeKernel(kShakes[0]), document);
        recording.Put(FourCC("fRet"), false);
        return recording;
    }

    static HMODULE Module() { return ::GetModuleHandleW(L"Quellor.dll"); }

    FreshUserProfile profile_;
    Host host_{ProgramPath("Quellor.dll")};

private:
    std::optional<Document> Play(Document document, const Descriptor& recording, int due) {
        calls_ = 0;
        due_ = due;
        host_.descriptor = recording;
        const Outcome outcome = host_.Run(document, Invocation::Play);
        EXPECT_EQ(outcome.held, Holdings{});
        EXPECT_EQ(CountScratchFiles(), 0);
        if (outcome.ending == Ending::Finished) {
            return document;
        }
        EXPECT_EQ(outcome.ending, Ending::Failed);
        return std::nullopt;
    }

    Mutator random_{1};
    std::atomic<int> calls_ = 0;
    int due_ = kNever;
};

// With transparency and a soft selection, so that every kind of channel is read.
Document Tiny(ImageMode mode) {
    Document document = Convert(ShakenDocument(64, 64), mode, true);
    document.selection = Selection{.bounds = {10, 10, 50, 50}, .mask = std::vector<uint8_t>(40 * 40, 200)};
    return document;
}

// Large enough for the automatic run to find a region.
Document Searchable(ImageMode mode) {
    return Convert(ShakenDocument(260, 260), mode, false);
}

TEST_F(Faults, AnyCallToTheHostMayFail) {
    const auto failOnly = [this](std::set<Call> kinds) {
        host_.options.fault = [this, kinds](Call call) {
            return kinds.contains(call) && IsDue() ? Kolvarium::kOutOfMemory : Kolvarium::kSuccess;
        };
    };
    using enum Call;
    const Document document = Tiny(ImageMode::RGB8);
    failOnly({GetProperty, NewHandle, AllocateBuffer, ReadChannel, AdvanceState, DisplayPixels, Scripting});
    EXPECT_GT(FailInTurn(document, Recording(document), 1000), 0);

    // A host without the descriptor suite has the filter estimate, so only such a run can give the same picture.
    failOnly({AcquireSuite});
    FailInTurn(Searchable(ImageMode::Gray8), Descriptor::Automatic(), Rounds(2, 1000));

    failOnly({ConvertColors});
    const int rounds = Rounds(2, 10);
    EXPECT_EQ(FailInTurn(Searchable(ImageMode::CMYK8), Descriptor::Automatic(), rounds), rounds);
}

TEST_F(Faults, AnyAllocationMayFail) {
    // Smaller requests succeed once the engine has been granted its headroom, since they fit in there.
    constexpr size_t kLarge = 16 << 10;
    // The module makes room and asks again, so one shortage must outlast a few requests of its size.
    constexpr int kRetries = 3;
    constexpr int kCleanUpCalls = 5;
    std::atomic<bool> hasHeadroom = false;
    host_.options.beforeSelector = [&](Kolvarium::Selector selector, Kolvarium::FilterRecord&) {
        hasHeadroom = hasHeadroom && selector != Kolvarium::Selector::Prepare;
    };
    std::atomic<size_t> refusedBytes = 0;
    std::atomic<int> retries = 0;
    const SystemFaults faults(Module(), [&](SystemCall call, size_t bytes) {
        if (call != SystemCall::kAllocate || (bytes < kLarge && hasHeadroom)) {
            return false;
        }
        if (IsDue()) {
            refusedBytes = bytes;
            retries = kRetries;
            return true;
        }
        if (bytes != refusedBytes) {
            retries = 0;
        }
        const bool refused = retries > 0 && retries-- > 0;
        if (!refused && bytes == ZanthDeblur::kHeadroomBytes) {
            hasHeadroom = true;
        }
        return refused;
    });
    // Only the one with several planes starts the scheduler.
    for (const Document& document : {Tiny(ImageMode::Gray8), Tiny(ImageMode::RGB16)}) {
        EXPECT_GT(FailInTurn(document, Recording(document), Rounds(12, 200), kCleanUpCalls), 0);
    }
    EXPECT_GT(FailInTurn(Searchable(ImageMode::Gray8), Descriptor::Automatic(), Rounds(8, 20)), 0);
}

TEST_F(Faults, AnyScratchTransferMayFail) {
    // A row of tiles is larger than the smallest tile cache, so the second row reads the first one back.
    const Document document = Convert(ShakenDocument(1540, 514), ImageMode::RGB32, false);
    host_.options.memoryBudget = 8 * HostOptions::kMegabyte;
    host_.options.onProgress = [](int done, int total) { EXPECT_TRUE(done < total || CountScratchFiles() > 0); };
    for (const SystemCall kind : {SystemCall::kReadFile, SystemCall::kWriteFile, SystemCall::kSetFileLength}) {
        const SystemFaults faults(Module(), [&](SystemCall call, size_t) { return call == kind && IsDue(); });
        // A run changes a file's length only a few times, and some of those are while it cleans up, where a failure
        // must not show: each of them fails once.
        const int most = kind == SystemCall::kSetFileLength ? Rounds(8, 20) : Rounds(2, 20);
        EXPECT_GT(FailInTurn(document, Recording(document), most), 0);
    }
}

}  // namespace

#include <cstring>

#include "tests/support/Paths.h"
#include "tests/welkin/host/HostFixture.h"

namespace Testing {
namespace {

using namespace Kolvarium;
using StandIn::Ending;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int32_t kMegabyte = 1 << 20;

class LoadedModuleTest : public testing::Test {
protected:
    LoadedModuleTest() {
        // For all tests alike: the first run fixes the scale for as long as the module stays loaded.
        host_.options.properties[Property::kHiDpiMode] = 2;
        // Attaching at Start puts the spy in place before the module makes its first output
        // request.
        host_.options.beforeSelector = [this](Selector selector, FilterRecord& record) {
            if (selector == Selector::Start) {
                spy_.Attach(record);
            }
        };
    }

    // Plays the filter once. The requests are cleared so that a test that runs the module
    // repeatedly sees those of the latest run alone.
    StandIn::Outcome Run() {
        spy_.requests.clear();
        const StandIn::Outcome outcome = host_.Run(document_, StandIn::Invocation::Play);
        EXPECT_EQ(outcome.held, StandIn::Holdings{});
        return outcome;
    }

    // Makes every call of one kind return the result, and lets the others succeed. The arguments
    // are captured by value because the hook outlives this function.
    void FailWith(StandIn::Call failing, Result result) {
        host_.options.fault = [=](StandIn::Call call) { return call == failing ? result : kSuccess; };
    }

    StandIn::Host host_{ProgramPath("PassThrough.dll")};
    StandIn::Document document_ = NoiseDocument(ImageMode::RGB8, 8, 6);
    AdvanceSpy spy_;
};

// The module splits its budget into four fifths and one fifth: of 100 MB it keeps 80 and leaves 20
// in maxSpace.
TEST_F(LoadedModuleTest, LeavesTheHostTheSecondShareAndTakesTilesFromItsBuffers) {
    host_.options.memoryBudget = 100 * kMegabyte;
    std::pair<int32_t, int32_t> spaces;
    host_.options.afterSelector = [&](Selector, const FilterRecord& record) {
        // Adding 0 turns each field into a plain value, so the pair is not given references into
        // the record. The last selector of the run decides what remains here.
        spaces = {record.maxSpace + 0, record.bufferSpace + 0};
    };
    int buffers = 0;
    // Serves as a counter and not as a fault: every call succeeds.
    host_.options.fault = [&](StandIn::Call call) {
        buffers += call == StandIn::Call::AllocateBuffer ? 1 : 0;
        return kSuccess;
    };
    EXPECT_EQ(Run().ending, Ending::Finished);
    EXPECT_EQ(spaces, std::pair(20 * kMegabyte, 0));
    EXPECT_GT(buffers, 0);
}

TEST_F(LoadedModuleTest, ScalesAsTheHostAsksOnATallScreen) {
    // Zero matches neither expected scale, so a run that reports nothing fails the test.
    intptr_t percent = 0;
    host_.options.afterSelector = [&](Selector, const FilterRecord&) {
        percent = StandIn::Services::Current().properties[Property::kWatch];
    };
    Run();
    EXPECT_EQ(percent, ::GetSystemMetrics(SM_CYSCREEN) > 1080 ? 200 : 100);
}

TEST_F(LoadedModuleTest, RunsAgainAfterAHostErrorAndAfterAReportedException) {
    // The module asks for a handle at the very start. The host's code is returned as it is and
    // without an alert, which leaves the message to the host.
    FailWith(StandIn::Call::NewHandle, kOutOfMemory);
    StandIn::Outcome outcome = Run();
    EXPECT_EQ(outcome.result, kOutOfMemory);
    EXPECT_THAT(outcome.alerts, IsEmpty());

    // Cleared first, since the handle is requested before the document's name is looked at.
    host_.options.fault = nullptr;
    // The module compares the name with "broken", without the extension, and throws an ordinary
    // exception.
    document_.name = L"broken.png";
    outcome = Run();
    EXPECT_EQ(outcome.result, kFailureReported);
    EXPECT_THAT(outcome.alerts, ElementsAre(HasSubstr("The operation could not be completed.")));

    document_.name = L"sound.png";
    EXPECT_EQ(Run().ending, Ending::Finished);
}

// The three modes cover 8, 16 and 32 bits with different channel counts.
TEST_F(LoadedModuleTest, ReproducesEveryDepthExactlyUnderAnOffOriginSelection) {
    // The host's buffer starts out with the original pixels, which would hide those that were never written.
    spy_.afterHost = [](FilterRecord& record) {
        // The closing call has no buffer to clear.
        if (record.outputData) {
            std::memset(record.outputData, 0,
                        record.outputRowBytes * (record.outputRect.bottom - record.outputRect.top));
        }
        return kSuccess;
    };
    for (const ImageMode mode : {ImageMode::RGB8, ImageMode::CMYK16, ImageMode::Gray32}) {
        for (const bool floating : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << ", floating " << floating);
            document_ = NoiseDocument(mode, 160, 100, !floating);
            document_.selection = {.bounds = {7, 13, 90, 150}, .floating = floating};
            const StandIn::Outcome outcome = Run();
            EXPECT_EQ(outcome.ending, Ending::Finished);
            EXPECT_FALSE(outcome.changedPixels);
            // The selection spans rows 7 to 90 and columns 13 to 150. A floating one is addressed
            // from its own corner, hence 83 by 137 from zero. The empty rectangle is the closing
            // request.
            EXPECT_THAT(spy_.requests,
                        ElementsAre(floating ? Rect16{0, 0, 83, 137} : Rect16{7, 13, 90, 150}, Rect16{}));
        }
    }
}

TEST_F(LoadedModuleTest, EndsSilentlyWhenTheHostCancelsAWriteOrRefusesARead) {
    for (const Result cancel : {kUserCancelled, kHostCancelled}) {
        FailWith(StandIn::Call::AdvanceState, cancel);
        const StandIn::Outcome outcome = Run();
        EXPECT_EQ(outcome.result, kFailureReported);
        EXPECT_THAT(outcome.alerts, IsEmpty());
        // The closing request is made even though the first one was refused.
        EXPECT_THAT(spy_.requests, ElementsAre(Rect16{0, 0, 6, 8}, Rect16{}));
    }

    // Reading comes before writing in the module, so a refused read must leave no output request
    // at all.
    FailWith(StandIn::Call::ReadChannel, kBadParameter);
    const StandIn::Outcome outcome = Run();
    EXPECT_EQ(outcome.result, kFailureReported);
    EXPECT_THAT(outcome.alerts, IsEmpty());
    EXPECT_THAT(spy_.requests, IsEmpty());
}

}  // namespace
}  // namespace Testing

#include "tests/welkin/host/HostFixture.h"
#include "welkin/pixels/tiles/CVirtualHeap.h"
#include "welkin/runtime/process/CReporter.h"

namespace Testing {
namespace {

using namespace Kolvarium;
using namespace Welkin;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int32_t kMegabyte = 1 << 20;

class FilterEntryTest : public HostFixture {
protected:
    // Each call passes a new, zeroed data value, so the filter object cannot be found through it
    // from one call to the next. The result starts at -1, so that an entry which writes nothing is
    // noticed.
    Result Call(Selector selector) {
        intptr_t data = 0;
        Result result = -1;
        ScriptedFilter::Entry(static_cast<int16_t>(selector), &record_, &data, &result);
        return result;
    }

    FilterRecord record_{};
};

TEST_F(FilterEntryTest, OneObjectServesARunAndSurvivesAFailedContinue) {
    // Unknown selectors, and Continue or Finish without a run, succeed and must not create an
    // object.
    EXPECT_EQ(Call(Selector{6}), kSuccess);
    EXPECT_EQ(Call(Selector{-1}), kSuccess);
    EXPECT_EQ(Call(Selector::Continue), kSuccess);
    EXPECT_EQ(Call(Selector::Finish), kSuccess);
    EXPECT_EQ(script_.made, 0);

    for (const Selector selector : {Selector::Parameters, Selector::Prepare, Selector::Start}) {
        EXPECT_EQ(Call(selector), kSuccess);
    }
    script_.continues = false;
    EXPECT_EQ(Call(Selector::Continue), kFailureReported);
    // A failed Continue must not tear anything down, because the host still sends Finish, which
    // needs the object and releases the heap.
    EXPECT_NE(GetKolvariumFilter(), nullptr);
    EXPECT_NE(GetVirtualHeap(false), nullptr);

    EXPECT_EQ(Call(Selector::Finish), kSuccess);
    EXPECT_EQ(script_.made, 1);
    EXPECT_EQ(GetKolvariumPlugin(), nullptr);
    EXPECT_EQ(GetVirtualHeap(false), nullptr);
}

TEST_F(FilterEntryTest, AFactoryWithoutAnObjectFailsTheCallAndShutsDown) {
    script_.exists = false;
    for (const Selector selector : {Selector::About, Selector::Prepare}) {
        // Creates the reporter, so that finding none after the call shows that the shutdown took
        // place.
        GetReporter();
        EXPECT_EQ(Call(selector), kFailureReported);
        EXPECT_EQ(GetReporter(false), nullptr);
    }
}

TEST_F(FilterEntryTest, WorkThatFailsIsReportedOnlyWhenItThrows) {
    // Returning false means the filter has dealt with the failure itself, so no alert may appear.
    script_.start = [](CKolvariumFilter&) { return false; };
    EXPECT_EQ(Run().result, kFailureReported);
    EXPECT_TRUE(alerts_.Take().empty());

    // An int is not derived from any exception class; it must still be caught before it reaches
    // the host, and gets the general title.
    script_.start = [](CKolvariumFilter&) -> bool { throw 7; };
    EXPECT_EQ(Run().result, kFailureReported);
    const std::vector<RecordedAlert> alerts = alerts_.Take();
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0].title, "Error");

    // A lack of memory in the standard library is told as the system's own.
    script_.start = [](CKolvariumFilter&) -> bool { throw std::bad_alloc(); };
    EXPECT_EQ(Run().result, kFailureReported);
    EXPECT_THAT(alerts_.TakeTexts(), ElementsAre(HasSubstr("memory")));

    // The run now fails while memory is divided, before the start function that still throws, so
    // there is a single alert with the text about memory.
    script_.split = [](uint32_t) { return std::nullopt; };
    EXPECT_EQ(Run().result, kFailureReported);
    EXPECT_THAT(alerts_.TakeTexts(), ElementsAre(HasSubstr("requires more memory than the host can")));
}

TEST_F(FilterEntryTest, AboutHasAnOpenObjectOfItsOwnThatKnowsTheHostsWindow) {
    HWND owner = nullptr;
    script_.about = [&](CKolvariumFilter& filter) {
        EXPECT_TRUE(filter.IsOpen() && filter.IsShowingAbout());
        EXPECT_EQ(filter.GetFilterRect(), CIntRect());
        owner = filter.GetOwnerWindow();
    };
    EXPECT_EQ(host_.ShowAbout().result, kSuccess);
    EXPECT_EQ(owner, host_.MainWindow());
    EXPECT_EQ(GetKolvariumFilter(), nullptr);
}

TEST_F(FilterEntryTest, StartUpConnectsTheProcessToTheWindows) {
    // Disconnects the windows first, so that the modal calls work only if starting up connects
    // them again.
    SetWindowSystem(nullptr);
    DuringStart([](CKolvariumFilter&) {
        GetWindowSystem().EnterModal();
        EXPECT_TRUE(GetWindowSystem().IsModal());
        GetWindowSystem().ExitModal();
    });
}

TEST_F(FilterEntryTest, TheDialogIsWantedOnlyAfterParameters) {
    DuringStart([](CKolvariumFilter& filter) { EXPECT_TRUE(filter.ShouldShowDialog()); }, StandIn::Invocation::Dialog);
    // The request in the record does not bring up the dialog by itself; the Parameters call is
    // what counts.
    BeforeStart([](FilterRecord& record) { record.descriptorParameters->playInfo = PlayInfo::ShowDialog; });
    DuringStart([](CKolvariumFilter& filter) { EXPECT_FALSE(filter.ShouldShowDialog()); });
}

TEST_F(FilterEntryTest, TheSharesAreFittedToTheBudgetAndTheFirstLimitsTheTileCache) {
    struct Case {
        int32_t budget;
        std::optional<MemoryShares> wanted;
        int32_t leftToHost;
        int32_t tileLimit;
    };
    // Without a wish the budget is halved: 1,000,000 leaves 500,000. Otherwise each share gets at
    // least half a megabyte: {0, 100 MB} becomes 0.5 and 99.5, and {UINT32_MAX, 0} becomes 99.5
    // and 0.5. The tile cache takes the first share as its limit, but never less than 32 MB.
    const Case cases[] = {
        {1'000'000, std::nullopt, 500'000, 32 * kMegabyte},
        {100 * kMegabyte, MemoryShares{0, 100 * kMegabyte}, 100 * kMegabyte - kMegabyte / 2, 32 * kMegabyte},
        {100 * kMegabyte, MemoryShares{UINT32_MAX, 0}, kMegabyte / 2, 100 * kMegabyte - kMegabyte / 2},
    };
    for (const Case& c : cases) {
        host_.options.memoryBudget = c.budget;
        // The case without a wish must come first, since a split function set by an earlier case
        // would still be in force.
        if (c.wanted) {
            script_.split = [&](uint32_t) { return c.wanted; };
        }
        DuringStart([&](CKolvariumFilter& filter) {
            EXPECT_EQ(filter.GetHostMemoryHeadroom(), c.leftToHost);
            EXPECT_EQ(GetVirtualHeap()->GetMemoryLimit(), static_cast<uint64_t>(c.tileLimit));
        });
    }
}

TEST_F(FilterEntryTest, ANegativeBufferSpaceCountsAsThreeGigabytes) {
    record_.bufferSpace = -1;
    ASSERT_EQ(Call(Selector::Start), kSuccess);
    // The smaller of half the physical memory and the three gigabytes applies.
    EXPECT_EQ(GetVirtualHeap()->GetMemoryLimit(), std::min(GetTotalPhysicalMemory() / 2, uint64_t{3} << 30));
    Call(Selector::Finish);
}

}  // namespace
}  // namespace Testing

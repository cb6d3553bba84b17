/*
 * Checks how idlers share the time between events. Workers append their letter to one string for a
 * slice of work and a dot when they stop, so the string shows the whole schedule. The fixture has
 * two workers of equal priority and one below them.
 */
#include "welkin/runtime/process/CIdler.h"

#include <gmock/gmock.h>

#include "tests/support/ProcessFixture.h"
#include "welkin/runtime/base/CException.h"

namespace Welkin {
namespace {

class Worker : public CIdler {
public:
    Worker(char name, int16_t priority, std::string& log) : CIdler(priority), name_(name), log_(log) {}

    std::function<bool()> work = [] { return true; };

private:
    bool Idle() override {
        // Added before the work runs, so a slice that throws is still seen.
        log_ += name_;
        return work();
    }
    void OnStop() override { log_ += '.'; }

    char name_;
    std::string& log_;
};

class CIdlerTest : public Testing::ProcessFixture {
protected:
    std::string RunSlices(int count) {
        while (count-- > 0) {
            RunNextIdler();
        }
        // Hands over the text and empties the log, so the next run starts afresh.
        return std::exchange(log_, {});
    }

    std::string log_;
    Worker a_{'A', 5, log_};
    Worker b_{'B', 5, log_};
    Worker c_{'C', 1, log_};
};

TEST_F(CIdlerTest, EqualsTakeTurnsAndLowerPrioritiesWait) {
    c_.SetActive(true);
    a_.SetActive(true);
    b_.SetActive(true);
    EXPECT_EQ(RunSlices(4), "ABAB");

    // Returning false stops a worker after that slice: A and B log one letter and a dot, and C
    // gets the two slices left.
    a_.work = b_.work = [] { return false; };
    EXPECT_EQ(RunSlices(4), "A.B.CC");
}

TEST_F(CIdlerTest, CanJumpAheadOfEqualsButNotOfHigherPriorities) {
    a_.SetActive(true);
    b_.SetActive(true, EIdlerPlace::kBeforeEquals);
    // Going before equals does not lift priority 1 over priority 5, so C gets no slice.
    c_.SetActive(true, EIdlerPlace::kBeforeEquals);
    EXPECT_EQ(RunSlices(3), "BAB");
}

TEST_F(CIdlerTest, ThrowingIdlerIsReportedEachTimeAndStaysActive) {
    a_.work = []() -> bool { throw CError("jammed"); };
    a_.SetActive(true);
    EXPECT_EQ(RunSlices(2), "AA");
    EXPECT_THAT(alerts_.TakeTexts(), testing::ElementsAre("jammed", "jammed"));
}

TEST_F(CIdlerTest, DestructionLeavesTheListQuietly) {
    // The temporary dies at the end of this statement while still active. It leaves the list
    // without a dot, and running a slice of an empty list does nothing.
    Worker('X', 9, log_).SetActive(true);
    EXPECT_FALSE(HasIdlers());
    EXPECT_EQ(RunSlices(1), "");
}

}  // namespace
}  // namespace Welkin

// The main function of the Windows test programs. A test that fails while a window shows leaves a screenshot.
#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <utility>

#include "tests/support/Paths.h"
#include "tests/support/ProgramFaults.h"
#include "tests/support/Screenshot.h"

namespace {

bool AnyWindowShows() {
    const auto stopAtVisible = [](HWND window, LPARAM) -> BOOL { return !::IsWindowVisible(window); };
    return !::EnumWindows(stopAtVisible, 0);
}

class ScreenshotOnFailure : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override {
        pendingName_ = std::string("failed-") + test.test_suite_name() + "." + test.name();
    }

    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (!result.failed() || pendingName_.empty() || !AnyWindowShows())
            return;
        const std::string name = std::exchange(pendingName_, {});
        Testing::Screenshot::OfScreen().Save(name);
        std::printf("The screen at this failure: %s\n", Testing::ScreenshotPath(name).string().c_str());
    }

    std::string pendingName_;  // Empty once the running test has its picture.
};

}  // namespace

int main(int argc, char** argv) {
    Testing::EndProgramAtFaults();
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
    const int result = RUN_ALL_TESTS();
    // Under a loaded Wine, ending a process normally now and then hangs after the last test has passed. What the
    // tests check of the teardown they check inside the tests, so the program ends here without it.
    std::fflush(nullptr);
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(result));
    return result;
}

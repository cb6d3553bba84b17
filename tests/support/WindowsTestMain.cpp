// The main function of the Windows test programs. A test that fails while a window shows leaves a screenshot.
#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <utility>

#include "tests/support/Paths.h"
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
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
    return RUN_ALL_TESTS();
}

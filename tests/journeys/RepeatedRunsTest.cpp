// An editor stays open for days: a run of the filter must leave its process as it found it.
#include <array>
#include <cstdio>
#include <future>
#include <span>

#include "tests/support/DialogJourney.h"
#include "tests/support/ProcessUsage.h"
#include "tests/support/Soak.h"

namespace Testing {
namespace {

using StandIn::Ending;

constexpr int64_t kKilobyte = 1024;
constexpr int64_t kMegabyte = 1024 * kKilobyte;

struct Measure {
    const char* name;
    int64_t ProcessUsage::*amount;
    int64_t slack;  // for what the system and the thread pool set up on first need
};

constexpr Measure kMeasures[] = {
    {"heap bytes", &ProcessUsage::heapBytes, 16 * kKilobyte},
    {"committed bytes", &ProcessUsage::committedBytes, 16 * kMegabyte},
    {"threads", &ProcessUsage::threads, 0},
    {"kernel handles", &ProcessUsage::kernelHandles, 4},
    {"GDI objects", &ProcessUsage::gdiObjects, 0},
    {"USER objects", &ProcessUsage::userObjects, 0},
};

class RepeatedRuns : public DialogJourney {
protected:
    // The first runs fill caches. After them a leak lifts every later figure above all the earlier ones, which a
    // thread that is slow to end does not.
    void ExpectNoGrowth(const std::function<void()>& run) {
        const int runs = Rounds(5, 20);
        std::vector<ProcessUsage> usages;
        usages.reserve(runs);
        while (std::ssize(usages) < runs && !HasFailure()) {
            document_ = ShakenDocument(320, 240);
            host_.descriptor.reset();
            run();
            usages.push_back(MeasureProcessUsage());
            for (const Measure& measure : kMeasures) {
                std::printf("%10lld %s", usages.back().*measure.amount, measure.name);
            }
            std::printf("\n");
        }
        ASSERT_FALSE(HasFailure());
        for (const auto& [name, amount, slack] : kMeasures) {
            const ProcessUsage early = std::ranges::max(std::span(usages).subspan(1, 2), {}, amount);
            const ProcessUsage late = std::ranges::min(std::span(usages).last(2), {}, amount);
            EXPECT_LE(late.*amount, early.*amount + slack) << name;
        }
    }

    // Brings up every kind of window, and the tools' cursors and overlays.
    void TourTheDialog() {
        ResizeDialog({1100, 900});
        WaitUntil(
            "there is a kernel", [&] { return IsEnabled(L"OK"); }, kComputingPatience);
        OpenAdvanced();
        // Control over the picture shows the magnifier. The loupe closes below a pointer over the picture, and Control
        // is still held there or not as the machine is quick or busy; shown here, the magnifier's cursor, made on
        // first use, is there from the first run.
        input_.MoveTo(ImagePoint(40, 40));
        input_.KeyDown(VK_CONTROL);
        input_.MoveTo(ImagePoint(41, 41));
        input_.KeyUp(VK_CONTROL);
        input_.Key('R');
        input_.Drag(ImagePoint(20, 20), ImagePoint(30, 25));
        WaitForThumbnails(2);
        input_.Key('E');
        input_.Key('Q');
        const HWND loupe = WaitForWindow();
        // The hand shows over the picture. Left to chance it would show in some runs only, and its cursor, made on
        // first use, would look like a leak of the run that first showed it.
        input_.MoveTo(Moved(CenterOf(RectOf(loupe)), 1, 1));
        input_.MoveTo(CenterOf(RectOf(loupe)));
        input_.KeyDown(VK_CONTROL);
        input_.Click(CenterOf(Thumbnail(0)));
        input_.KeyUp(VK_CONTROL);
        WaitUntilClosed(loupe);
        const HWND twoUp = WaitForWindow();
        WaitForText(L"Smoothing:", twoUp);
        input_.Key(VK_ESCAPE);
        WaitUntilClosed(twoUp);
        input_.Click(ImagePoint(300, 20), Button::kRight);
        MenuItems();
        CloseMenu();
        input_.Key(VK_ESCAPE);
        AnswerAlert(L"Do you want to save the changes", L"Cancel");
    }
};

TEST_F(RepeatedRuns, WithoutTheDialogNothingGrows) {
    ExpectNoGrowth([&] {
        host_.descriptor = StandIn::Descriptor::Automatic();
        EXPECT_TRUE(host_.Run(document_, StandIn::Invocation::Play).changedPixels);
    });
}

TEST_F(RepeatedRuns, WithTheDialogNothingGrows) {
    ExpectNoGrowth([&] {
        const StandIn::Outcome outcome = Visit([&] {
            TourTheDialog();
            ClickButton(L"OK");
            WaitUntil(
                "the dialog closes", [&] { return !::IsWindowVisible(Dialog()); }, kComputingPatience);
        });
        EXPECT_EQ(outcome.ending, Ending::Finished);
    });
}

TEST(ProcessUsage, EveryMeasureNoticesALeak) {
    ::DestroyMenu(::CreateMenu());  // The first use of USER sets things up.
    const ProcessUsage before = MeasureProcessUsage();
    const std::vector blocks(32 * kMegabyte / kKilobyte, std::vector<BYTE>(kKilobyte));
    std::promise<void> release;
    const std::jthread thread([&] { release.get_future().wait(); });
    std::array<HANDLE, 5> events{};
    std::ranges::generate(events, [] { return ::CreateEventW(nullptr, FALSE, FALSE, nullptr); });
    const HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    const HMENU menu = ::CreateMenu();
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const HICON icon = ::CreateIcon(nullptr, 16, 16, 1, 1, blocks[0].data(), blocks[0].data());

    const ProcessUsage after = MeasureProcessUsage();
    for (const auto& [name, amount, slack] : kMeasures) {
        EXPECT_GT(after.*amount, before.*amount + slack) << name;
    }
    EXPECT_GE(after.heapBytes, before.heapBytes + 32 * kMegabyte);
    EXPECT_GE(after.userObjects, before.userObjects + 3);

    ::DestroyIcon(icon);
    ::DestroyWindow(window);
    ::DestroyMenu(menu);
    ::DeleteObject(brush);
    std::ranges::for_each(events, ::CloseHandle);
    release.set_value();
}

}  // namespace
}  // namespace Testing

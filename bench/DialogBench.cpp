// How long the dialog of Quellor.dll keeps a user waiting for an answer while it works on a large photograph.
#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include "bench/Targets.h"
#include "standin/Host.h"
#include "standin/Text.h"
#include "tests/support/Documents.h"
#include "tests/support/Paths.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace {

using namespace Testing;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kIdleSliceSeconds = 0.25;
constexpr auto kPatience = 10min;
constexpr int kTurns = 2;

double ProcessorSeconds() {
    FILETIME created, ended, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &kernel, &user);
    return static_cast<double>(uint64_t{user.dwHighDateTime} << 32 | user.dwLowDateTime) * 1e-7;
}

// Watches from a thread of its own, as the system does when it decides that a program is not responding.
class Observer {
public:
    // From the first kernel, which enables the sliders and is estimated at once, until all work has come to rest.
    double FindLongestSilence() {
        WaitUntil(
            [&] { return FindDialog() && ::IsWindowEnabled(::FindWindowExW(dialog_, nullptr, L"Edit", nullptr)); });
        double longest = 0;
        WaitUntil([&] {
            const double busyBefore = ProcessorSeconds();
            longest = std::max(longest, ListenFor(1s));
            return ::IsWindowEnabled(FindOkButton()) && ProcessorSeconds() - busyBefore < kRestingShare;
        });
        return longest;
    }

    void CloseDialog() const { ::PostMessageW(dialog_, WM_CLOSE, 0, 0); }

private:
    static constexpr double kRestingShare = 0.05;  // Of one core.

    void WaitUntil(const std::function<bool()>& condition) const {
        while (!condition()) {
            if (Clock::now() > deadline_) {
                throw StandIn::Error("the dialog did not finish its preview");
            }
            std::this_thread::sleep_for(5ms);
        }
    }

    bool FindDialog() {
        dialog_ = ::GetForegroundWindow();
        return dialog_ && FindOkButton();
    }

    [[nodiscard]] HWND FindOkButton() const { return ::FindWindowExW(dialog_, nullptr, L"Button", L"OK"); }

    // Answers the longest wait for an answer, in seconds.
    [[nodiscard]] double ListenFor(Clock::duration span) const {
        double longest = 0;
        for (const Clock::time_point end = Clock::now() + span; Clock::now() < end; std::this_thread::sleep_for(5ms)) {
            longest = std::max(longest, Bench::BestSeconds(1, [&] { ::SendMessageW(dialog_, WM_NULL, 0, 0); }));
        }
        return longest;
    }

    const Clock::time_point deadline_ = Clock::now() + kPatience;
    HWND dialog_ = nullptr;
};

double LongestSilence() {
    const FreshUserProfile profile;
    StandIn::Document document = ShakenDocument(6000, 4000);
    StandIn::Host host(ProgramPath("Quellor.dll"));
    std::future<double> silence = std::async(std::launch::async, [] {
        Observer observer;
        const Welkin::ScopeExit close([&] { observer.CloseDialog(); });
        return observer.FindLongestSilence();
    });
    host.Run(document, StandIn::Invocation::Dialog);
    return silence.get();
}

// A slice of time has no load to lose, so the silences alone are measured in turns.
const Bench::Target kSilence("dialog: 24 megapixels, longest time without an answer / idle slice", 2.0, [] {
    return Bench::RatioOfBest(kTurns, LongestSilence, [] { return kIdleSliceSeconds; });
});

}  // namespace

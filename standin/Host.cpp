#include "standin/Host.h"

#include "standin/FilterRun.h"
#include "standin/Suites.h"
#include "standin/Text.h"
#include "standin/WindowWatcher.h"

#include <ole2.h>

#include <gdiplus.h>

namespace StandIn {

using Kolvarium::kSuccess;
using Kolvarium::PlayInfo;
using Kolvarium::Result;
using Kolvarium::Selector;

// What an editor has set up long before it calls a filter.
class Host::Platform {
public:
    Platform() {
        ::OleInitialize(nullptr);
        const Gdiplus::GdiplusStartupInput startup;
        Gdiplus::GdiplusStartup(&gdiplus_, &startup, nullptr);

        const WNDCLASSW windowClass{.lpfnWndProc = WindowProc,
                                    .hInstance = ::GetModuleHandleW(nullptr),
                                    .hCursor = ::LoadCursorW(nullptr, IDC_ARROW),
                                    .hbrBackground = ::GetSysColorBrush(COLOR_APPWORKSPACE),
                                    .lpszClassName = L"QuellorHost"};
        ::RegisterClassW(&windowClass);
        window_ = ::CreateWindowExW(0, windowClass.lpszClassName, L"Quellor host", WS_OVERLAPPEDWINDOW, 40, 40, 320,
                                    120, nullptr, nullptr, windowClass.hInstance, nullptr);
    }

    ~Platform() {
        ::DestroyWindow(window_);
        Gdiplus::GdiplusShutdown(gdiplus_);
        ::OleUninitialize();
    }

    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    [[nodiscard]] HWND Window() const { return window_; }

private:
    // The window owns the filter's, so it must not be closed under them.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return message == WM_CLOSE ? 0 : ::DefWindowProcW(window, message, wParam, lParam);
    }

    ULONG_PTR gdiplus_ = 0;
    HWND window_ = nullptr;
};

namespace {

// The module answers alike for a cancel and for a failure that it has reported.
Ending EndingOf(Result result, const FilterRun& run, const WindowWatcher& watcher) {
    if (result == kSuccess) {
        return Ending::Finished;
    }
    const bool dialogDismissed =
        result == Kolvarium::kFailureReported && watcher.DialogRan() && !watcher.AlertFollowedDialog();
    return result == Kolvarium::kUserCancelled || run.AskedToStop() || dialogDismissed ? Ending::Cancelled
                                                                                       : Ending::Failed;
}

}  // namespace

Host::Host(Kolvarium::EntryPoint* entry) : platform_(std::make_unique<Platform>()), entry_(entry) {}

Host::Host(const std::filesystem::path& module) : Host(nullptr) {
    module_.reset(::LoadLibraryW(module.c_str()));
    if (module_) {
        entry_ = reinterpret_cast<Kolvarium::EntryPoint*>(
            reinterpret_cast<void*>(::GetProcAddress(module_.get(), "EntryFI")));
    }
    if (!entry_) {
        throw Error("cannot load the filter module " + ToUtf8(module.native()));
    }
}

Host::~Host() = default;

HWND Host::MainWindow() const {
    return platform_->Window();
}

Outcome Host::Run(Document& document, Invocation invocation) {
    using enum Selector;
    const bool withDialog = invocation != Invocation::Play;
    if (withDialog) {
        ::ShowWindow(MainWindow(), SW_SHOW);
    }

    Services services(options, MainWindow(), document.name);
    services.properties.try_emplace(Kolvarium::Property::kPlaying, invocation != Invocation::Dialog);
    Outcome outcome;
    {
        FilterRun run(services, document, withDialog ? PlayInfo::ShowDialog : PlayInfo::Silent, descriptor);
        const WindowWatcher watcher(services, document, MainWindow(),
                                    withDialog ? WindowWatcher::Person::Present : WindowWatcher::Person::Absent);
        outcome.result = withDialog ? CallInTurn({Parameters, Prepare, Start, Finish}, run.Record())
                                    : CallInTurn({Prepare, Start, Finish}, run.Record());
        outcome.ending = EndingOf(outcome.result, run, watcher);
        outcome.alerts = watcher.Alerts();

        if (outcome.ending == Ending::Finished) {
            if (std::optional<Descriptor> recorded = run.Recorded()) {
                descriptor = std::move(recorded);
            }
            Pixels output = run.TakeOutput();
            outcome.changedPixels = !output.empty() && output != document.pixels;
            if (outcome.changedPixels) {
                document.pixels = std::move(output);
            }
        }
    }
    outcome.held = services.CountHoldings();
    return outcome;
}

Outcome Host::ShowAbout() {
    ::ShowWindow(MainWindow(), SW_SHOW);
    Services services(options, MainWindow(), {});
    Kolvarium::PlatformData platformData{MainWindow()};
    Kolvarium::AboutRecord record{.platformData = &platformData, .basicSuite = &kBasicSuite, .pluginRef = this};
    const Result result = CallModule(Selector::About, &record);
    return {.ending = result == kSuccess ? Ending::Finished : Ending::Failed,
            .result = result,
            .held = services.CountHoldings()};
}

Result Host::CallModule(Selector selector, void* record) {
    Result result = kSuccess;
    entry_(static_cast<int16_t>(selector), record, &moduleData_, &result);
    return result;
}

Result Host::CallInTurn(std::initializer_list<Selector> selectors, Kolvarium::FilterRecord& record) {
    for (const Selector selector : selectors) {
        if (options.beforeSelector) {
            options.beforeSelector(selector, record);
        }
        const Result result = CallModule(selector, &record);
        if (options.afterSelector) {
            options.afterSelector(selector, record);
        }
        if (result != kSuccess) {
            return result;
        }
    }
    return kSuccess;
}

}  // namespace StandIn

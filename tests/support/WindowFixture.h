// Real framework windows under test, in the surroundings that a host gives them, with a user to work them.
//
//     TEST_F(ButtonTest, SendsItsCommand) {
//         OpenLayout("CDialog(...) { CPushButton(view_id: 'ok', ...); }");
//         Play([&] { input_.Click(CenterOf(Find("ok"))); });
//         EXPECT_THAT(messages_.TakeCommands(), ElementsAre(CObjID("ok")));
//     }
//
// The fixture registers the builders of the view core and the windows; register those of other classes yourself.
// Change the look (process_->brightness) or the scale (SetScale) before opening a window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "tests/support/FocusOffers.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ProcessFixture.h"
#include "tests/support/RealInput.h"
#include "tests/support/ScopedScale.h"
#include "tests/support/ThemedProcess.h"
#include "welkin/views/core/CPane.h"
#include "welkin/views/windows/CWindow.h"

namespace Testing {

// All of the fixture but its process, which must exist first.
class WindowBench {
public:
    // Movable, closable, and a container of keyboard targets.
    static constexpr std::uint32_t kUsualFeatures =
        Welkin::kWin_CanClose | Welkin::kWin_CanMove | Welkin::kWin_CanBullseye;

    // The screen pixel of a point of a view, and of its middle. Also for a script, while the view keeps still.
    static POINT PixelOf(const Welkin::CView& view, Welkin::CDoublePoint point);
    static POINT CenterOf(const Welkin::CView& view);
    // Well inside the screen. A size of 0 is the layout's.
    static Welkin::CWindowPlacement PlacementOfSize(double width = 0, double height = 0);

protected:
    WindowBench();
    ~WindowBench();

    void SetScale(double factor);

    // A window of any class, which the fixture owns and `messages_` supervises. It is not opened.
    template <class Window, class... Arguments>
    Window& MakeWindow(Arguments&&... arguments) {
        auto window = std::make_unique<Window>(&messages_, std::forward<Arguments>(arguments)...);
        Window& made = *window;
        windows_.push_back(std::move(window));
        return made;
    }
    // Both open an active dialog, without running it, and make it `window_`. They wait for the window manager.
    Welkin::CWindow& OpenWindow(double width = 300, double height = 200, std::uint32_t features = kUsualFeatures);
    Welkin::CWindow& OpenLayout(const char* text, std::uint32_t features = kUsualFeatures);
    // Returns when an open window is in front, active and drawn.
    void WaitUntilReady(Welkin::CWindow& window);
    // Returns when the window manager has also focused a new top-level window, as it does a moment after the window
    // shows; a window opened before that would lose the activation to it. Both of the above wait for this.
    void WaitForWindowManager(Welkin::CWindow& window);

    // The view of `window_` with that ID. Throws when there is none of that class.
    template <class View = Welkin::CPane>
    View& Find(const char* id) const {
        auto* view = dynamic_cast<View*>(window_->FindChildViewByID(Welkin::CObjID(id)));
        return view != nullptr ? *view : throw std::invalid_argument(std::string("no such view: ") + id);
    }

    // Runs the event loop, close requests included, until the script of `input_` calls has ended.
    void Play(std::function<void()> script);
    // Calls `run`, which shows a modal window or menu, while the script plays. The script should begin by waiting for
    // it. Modal windows that are left open fail the test and are closed.
    void PlayDuring(const std::function<void()>& run, std::function<void()> script);
    // PlayDuring for Execute; the script begins when the window is ready.
    void PlayModal(Welkin::CWindow& window, std::function<void()> script);

    MessageRecorder messages_;
    RealInput input_;
    Welkin::CWindow* window_ = nullptr;

private:
    struct HostServices;

    void StepLoop();

    std::unique_ptr<HostServices> host_;
    std::optional<ScopedScale> scale_;
    FocusOffers focusOffers_;
    std::vector<std::unique_ptr<Welkin::CWindow>> windows_;
};

// Derive from WindowFixtureOf<YourProcess> for a process that overrides something.
template <class Process>
class WindowFixtureOf : public ProcessFixtureOf<Process>, public WindowBench {};

using WindowFixture = WindowFixtureOf<ThemedProcess>;

}  // namespace Testing

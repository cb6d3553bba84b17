// A restless user: seeded clicks, drags and keys that never wait for an estimation or a preview, and that close the
// dialog at any moment. The seed fixes the dice; what they hit also depends on how far the filter has got.
#include <cstdio>
#include <random>
#include <stdexcept>

#include "tests/support/DialogJourney.h"
#include "tests/support/Paths.h"
#include "tests/support/Soak.h"

namespace Testing {
namespace {

// Drives the dialog with a seeded stream of random input and checks after each visit that it did
// not fail and holds nothing more. One test opens the dialog again and again until its seed's
// share of events is spent. Within a visit a loop first answers an open menu, then a modal window,
// and makes a weighted gesture only when neither is up. Targets and choices draw from one
// generator, so a draw added, dropped or moved changes what follows for that seed.
constexpr int kSeeds = 8;
constexpr WORD kNoKey = 0;

struct Chord {
    WORD key;
    WORD modifier = kNoKey;
};

// clang-format off
constexpr Chord kChords[] = {
    {'E'}, {'E'}, {'E'}, {'R'}, {'R'}, {'H'}, {'Z'}, {'P'}, {'S'}, {'Q'}, {'Q'}, {'L'},
    {VK_DELETE}, {VK_BACK}, {VK_TAB}, {VK_UP}, {VK_DOWN}, {VK_LEFT}, {VK_RIGHT}, {VK_NEXT}, {VK_HOME}, {VK_ESCAPE},
    {VK_OEM_4}, {VK_OEM_6}, {VK_OEM_4, VK_CONTROL}, {VK_OEM_6, VK_CONTROL},
    {'Z', VK_CONTROL}, {'Z', VK_CONTROL}, {'Z', VK_CONTROL}, {'O', VK_CONTROL}, {'S', VK_CONTROL},
    {'A', VK_CONTROL}, {'X', VK_CONTROL}, {'V', VK_CONTROL},
    {'0', VK_CONTROL}, {'1', VK_CONTROL}, {VK_OEM_PLUS, VK_CONTROL}, {VK_OEM_MINUS, VK_CONTROL},
};
// clang-format on
constexpr WORD kUndoModifiers[] = {VK_MENU, VK_MENU, VK_SHIFT};
constexpr WORD kHeldKeys[] = {VK_CONTROL, VK_CONTROL, VK_MENU, VK_SHIFT, VK_SPACE};
constexpr const wchar_t* kEntries[] = {L"0", L"11", L"25", L"41", L"199", L"9999", L"-3", L"."};
constexpr const wchar_t* kFileNames[] = {L"a.dbw", L"a.knl", L"a.png"};
constexpr const wchar_t* kMenus[] = {L"File", L"Edit", L"Edit", L"Edit", L"View", L"Help"};

class RandomInput : public DialogJourney, public testing::WithParamInterface<int> {
protected:
    RandomInput() { document_ = ShakenDocument(320, 240); }

    // Until the dialog has closed, or the events are used up.
    void Fidget(int events) {
        Resize();
        while (::IsWindowVisible(Dialog()) && input_.CountEvents() < events) {
            if (!AnswerMenu() && !AnswerModalWindow()) {
                MakeGesture();
            }
        }
        // The loop may end with a menu still open, and EndMenu closes only a menu of the thread
        // that calls it.
        input_.Ask(::EndMenu);
    }

private:
    // --- Dice ----------------------------------------------------------------------------------------------------

    int Below(size_t limit) { return static_cast<int>(dice_() % std::max<size_t>(limit, 1)); }
    bool OneIn(int count) { return Below(count) == 0; }
    // Needs a choice to return: for an empty range Below still gives 0, and that element would not
    // exist.
    auto OneOf(const auto& choices) { return choices[Below(std::size(choices))]; }
    // Right and bottom are excluded, and the braces fix the order of the two draws, x before y.
    POINT Within(const RECT& area) { return {area.left + Below(WidthOf(area)), area.top + Below(HeightOf(area))}; }
    // The 1 makes both ends reachable: a reach of 2 gives a width of 5 and offsets from -2 to 2.
    POINT Near(POINT point, int reach) {
        return Within({point.x - reach, point.y - reach, point.x + reach + 1, point.y + reach + 1});
    }

    // --- Targets -------------------------------------------------------------------------------------------------

    // Often where the last gesture began or ended, which is where a region has its handles and its knob.
    POINT OnPicture() {
        const POINT middle = CenterOf(PreviewArea());
        const POINT places[] = {
            middle, lastFrom_, lastTo_, {(lastFrom_.x + lastTo_.x) / 2, (lastFrom_.y + lastTo_.y) / 2}};
        // Half the points fall within 2 pixels of an old one, the rest up to 140 from the middle.
        // A point off the picture, as an old one can be after a resize, is replaced below.
        const POINT point = OneIn(2) ? Near(OneOf(places), 2) : Near(middle, 140);
        const RECT area = PreviewArea();
        return ::PtInRect(&area, point) ? point : Within(area);
    }

    // The buttons of the loupes lie along the edges.
    POINT OnLoupe(const RECT& area) {
        // Each part is as likely as the whole, so the small corner areas, 28 by 28 and 30 by 40,
        // get far more hits than their size would bring.
        const RECT parts[] = {area,
                              {area.left, area.top, area.right, area.top + 50},
                              {area.left, area.bottom - 22, area.right, area.bottom},
                              {area.left + 8, area.bottom - 56, area.left + 36, area.bottom - 28},
                              {area.right - 40, area.bottom - 50, area.right - 10, area.bottom - 10}};
        return Within(OneOf(parts));
    }

    POINT OnList() {
        const int cell = Below(3);
        // All eight points are worked out before one is chosen, so the number of draws does not
        // depend on the outcome. Three entries in eight are the body of the same thumbnail.
        const POINT places[] = {Within(Thumbnail(cell)), Within(Thumbnail(cell)), Within(Thumbnail(cell)),
                                ThumbnailCheckBox(cell), Within(ListArea()),      NewKernelButton(),
                                NewKernelButton(),       DeleteKernelButton()};
        return OneOf(places);
    }

    // --- Gestures ------------------------------------------------------------------------------------------------

    void MakeGesture() {
        using Gesture = void (RandomInput::*)();
        // The weights add up to 107, so a weight of 22 is about one gesture in five and Close
        // about one in 54.
        static constexpr std::pair<int, Gesture> kGestures[] = {
            {22, &RandomInput::UsePreview}, {18, &RandomInput::UseList},  {12, &RandomInput::UseLoupe},
            {22, &RandomInput::PressKeys},  {6, &RandomInput::UseSlider}, {3, &RandomInput::UseField},
            {3, &RandomInput::UseButton},   {2, &RandomInput::UseTool},   {5, &RandomInput::UseMenu},
            {3, &RandomInput::UseAnything}, {3, &RandomInput::Compare},   {4, &RandomInput::Pause},
            {2, &RandomInput::Resize},      {2, &RandomInput::Close},
        };
        std::vector<Gesture> weighted;
        for (const auto& [weight, gesture] : kGestures) {
            weighted.insert(weighted.end(), weight, gesture);
        }
        try {
            (this->*OneOf(weighted))();
        } catch (const std::out_of_range&) {
            // The landmark is out of sight, or the dialog has closed.
        }
        // Also runs after a caught exception, so that a key or button left down by half a gesture
        // does not change the next one.
        input_.ReleaseAll();
    }

    void UseMouse(POINT from, POINT to) {
        if (OneIn(4)) {
            input_.KeyDown(OneOf(kHeldKeys));
        }
        // Of twelve outcomes five are clicks, four drags, and one each a double click, a right
        // click and a turn of the wheel from -2 to 2, where 0 is possible.
        const int kind = Below(12);
        if (kind < 5) {
            input_.Click(from);
        } else if (kind < 9) {
            Drag(from, to);
        } else if (kind == 9) {
            input_.DoubleClick(from);
        } else if (kind == 10) {
            input_.Click(from, Button::kRight);
        } else {
            input_.Wheel(from, Below(5) - 2);
        }
    }

    // Now and then with a key, or a request to close, while the button is down.
    void Drag(POINT from, POINT to) {
        input_.MoveTo(from);
        input_.Press();
        // The stop halfway puts the drag under way before a key or a close request arrives.
        input_.MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
        if (OneIn(4)) {
            PressKeys();
        } else if (OneIn(40)) {
            ::PostMessageW(Dialog(), WM_CLOSE, 0, 0);
        }
        input_.MoveTo(to);
        input_.Release();
    }

    void PressKeys() {
        const Chord chord = OneOf(kChords);
        if (chord.modifier == kNoKey) {
            input_.Key(chord.key);
        } else if (chord.key == 'Z' && !OneIn(3)) {
            // Two undo chords in three get a second modifier: of nine, four add Alt, two add Shift
            // and three stay plain.
            input_.Key(chord.key, {chord.modifier, OneOf(kUndoModifiers)});
        } else {
            input_.Key(chord.key, {chord.modifier});
        }
    }

    void UsePreview() {
        const POINT from = OnPicture();
        const POINT to = Near(from, 130);
        UseMouse(from, to);
        lastFrom_ = from;
        lastTo_ = to;
    }

    bool IsListInSight() const { return FindButton(L"Show Blur Estimation Regions") != nullptr; }

    void UseList() {
        if (IsListInSight()) {
            // A variable of its own, because the order in which arguments are evaluated is not
            // fixed and both points draw from the dice.
            const POINT from = OnList();
            UseMouse(from, OnList());
        } else {
            ToggleAdvanced();
        }
    }

    void ToggleAdvanced() { input_.Click(Moved(LabelOrigin(L"Advanced"), -12, -4)); }

    void Compare() {
        if (IsListInSight()) {
            input_.KeyDown(VK_CONTROL);
            input_.Click(CenterOf(Thumbnail(Below(2))));
        }
    }

    // The front-most popup, or else the dock.
    void UseLoupe() {
        const std::vector<HWND> popups = OtherWindows();
        RECT area = popups.empty() ? LoupeArea() : RectOf(popups.front());
        area.bottom += popups.empty() ? 20 : 0;
        const POINT from = OnLoupe(area);
        UseMouse(from, Near(from, 80));
    }

    // Each lies under its field.
    void UseSlider() {
        const RECT field = RectOf(OneOf(Fields()));
        const RECT track{field.right - 250, field.bottom + 4, field.right, field.bottom + 14};
        const POINT from = Within(track);
        Drag(from, Within(track));
    }

    // Never empty: without a field the dialog itself stands in, so OneOf has something to pick.
    std::vector<HWND> Fields() const {
        std::vector<HWND> fields = Controls(L"Edit");
        return fields.empty() ? std::vector{Dialog()} : fields;
    }

    void UseField() {
        TypeInto(OneOf(Fields()), OneOf(kEntries));
        if (!OneIn(3)) {
            input_.Key(OneIn(2) ? VK_RETURN : VK_TAB);
        }
    }

    void UseButton() {
        std::vector<HWND> buttons = Controls(L"Button");
        std::erase_if(buttons, [](HWND button) { return TextOf(button) == L"OK" || TextOf(button) == L"Cancel"; });
        if (buttons.empty() || OneIn(5)) {
            ToggleAdvanced();
        } else {
            input_.Click(CenterOf(RectOf(OneOf(buttons))));
        }
    }

    void UseTool() {
        const POINT button = ToolButton(static_cast<Tool>(Below(4)));
        UseMouse(button, Near(button, 30));
    }

    // A menu is left open here; the next turn of Fidget finds it, and AnswerMenu picks an item or
    // dismisses it.
    void UseMenu() { OneIn(4) ? input_.Click(FlyoutButton()) : OpenMenu(OneOf(kMenus)); }

    void UseAnything() {
        const POINT from = Within(ClientRectOf(Dialog()));
        UseMouse(from, Within(ClientRectOf(Dialog())));
    }

    // Lets timers fire and results arrive.
    void Pause() { ::Sleep(Below(500)); }

    void Resize() { ResizeDialog({900 + Below(250), 900 + Below(100)}); }

    // With Alt, Cancel is Reset.
    void Close() {
        // Of five ways, 0 posts a close request, 1 and 2 press OK, 3 presses Cancel, and 4 presses
        // it with Alt held.
        const int way = Below(5);
        if (way == 0) {
            ::PostMessageW(Dialog(), WM_CLOSE, 0, 0);
            return;
        }
        input_.MoveTo(CenterOf(RectOf(FindButton(way < 3 ? L"OK" : L"Cancel"))));
        if (way == 4) {
            input_.KeyDown(VK_MENU);
        }
        input_.Press();
        input_.Release();
    }

    // --- Whatever the gestures bring up --------------------------------------------------------------------------

    bool AnswerMenu() {
        if (!FindMenuWindow()) {
            return false;
        }
        // On the interface thread, where the menu cannot close between the two questions.
        const auto items = input_.Ask([&] { return FindMenuWindow() ? MenuItems() : std::vector<MenuItem>(); });
        if (!items.empty() && !OneIn(6)) {
            input_.Click(OneOf(items).center);
        }
        // Needed after a click as well, since a click on a disabled item leaves the menu open.
        input_.Ask(::EndMenu);
        return true;
    }

    // An alert, a file dialog, the progress dialog or the About box.
    bool AnswerModalWindow() {
        // A modal window disables its owner, so an enabled dialog means there is nothing to answer
        // and the timer starts afresh.
        if (::IsWindowEnabled(Dialog())) {
            stuckSince_ = 0;
            return false;
        }
        stuckSince_ = stuckSince_ ? stuckSince_ : ::GetTickCount64();
        // The patience is in seconds, the ticks in milliseconds. With no window to answer no
        // events are counted, so Fidget's own limit would not end the wait.
        if (static_cast<double>(::GetTickCount64() - stuckSince_) > kComputingPatience * 1000) {
            throw std::runtime_error("the dialog stays disabled");
        }
        std::vector<HWND> windows = OtherWindows();
        // A disabled window has a modal one of its own in front, which must be answered first.
        std::erase_if(windows, [](HWND window) { return !::IsWindowEnabled(window); });
        if (!windows.empty()) {
            // GetActiveWindow knows only the calling thread's windows, so the interface thread is
            // asked.
            const HWND active = input_.Ask(::GetActiveWindow);
            Answer(std::ranges::count(windows, active) > 0 ? active : windows.front());
        }
        ::Sleep(30);
        return true;
    }

    void Answer(HWND window) {
        const std::vector<HWND> buttons = Controls(L"Button", window);
        if (const std::vector<HWND> fields = Controls(L"Edit", window); !fields.empty()) {
            ::SetWindowTextW(fields.back(), (folder_ / OneOf(kFileNames)).c_str());
            ::PostMessageW(window, WM_COMMAND, OneIn(5) ? IDCANCEL : IDOK, 0);
            // Wine's file dialog crashes when a second answer arrives while it works on the first.
            WaitUntil("the file dialog has its answer", [&] { return !::IsWindowEnabled(window); });
        } else if (OneIn(3)) {
            // The keys also reach an alert whose buttons a loupe covers.
            input_.Key(OneIn(2) ? VK_RETURN : VK_ESCAPE);
        } else {
            input_.Click(CenterOf(RectOf(buttons.empty() ? window : OneOf(buttons))));
        }
    }

    // The standard fixes the numbers mt19937 gives for a seed. Below takes a plain remainder of
    // them, while the standard distributions may differ between libraries.
    std::mt19937 dice_{static_cast<unsigned>(GetParam())};
    TemporaryFolder folder_;
    POINT lastFrom_{};
    POINT lastTo_{};
    ULONGLONG stuckSince_ = 0;
};

TEST_P(RandomInput, NeitherCrashesNorHangsTheDialog) {
    // A total of 800 leaves 100 events to each seed, one of 20,000 leaves 2,500.
    const int events = Rounds(800, 20'000) / kSeeds;
    // The count runs on across visits, so a visit that closes early is followed by another, and
    // the last gesture may overshoot the limit.
    for (int visit = 1; input_.CountEvents() < events && !HasFailure(); ++visit) {
        const StandIn::Outcome outcome = Visit([&] { Fidget(events); });
        EXPECT_NE(outcome.ending, StandIn::Ending::Failed) << testing::PrintToString(outcome.alerts);
        EXPECT_EQ(outcome.held, StandIn::Holdings{});
        std::printf("%d events after visit %d\n", input_.CountEvents(), visit);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, testing::Range(0, kSeeds));

}  // namespace
}  // namespace Testing

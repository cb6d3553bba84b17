// The way of the mouse, the pen and the keys through a window to its views, buttons and trackers.
#include <gmock/gmock.h>

#include "tests/support/WindowFixture.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/CButtonControl.h"
#include "welkin/views/core/CViewTracker.h"
#include "welkin/views/windows/CDialog.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using Log = std::vector<std::string>;

std::string Describe(const char* what, const CPointerEvent& event) {
    const CIntPoint point(event.position);
    return std::string(what) + " " + std::to_string(point.x) + "," + std::to_string(point.y) +
           (event.modifiers.HasShift() ? " shift" : "") + (event.modifiers.HasAlt() ? " alt" : "");
}

class Probe : public CPane {
public:
    using CPane::CPane;

    void LeftMouseDown(const CMouseEvent& event) override {
        log.push_back(Describe("down", event));
        if (tracks) {
            CViewTracker(this, kTrack_Keys | kTrack_OtherButtons).Track(event);
        }
    }
    bool LeftMultiClick(const CMouseEvent&, std::uint32_t count) override {
        return Note("clicks " + std::to_string(count));
    }
    void RightMouseUp(const CMouseEvent& event) override { Note(Describe("right up", event)); }
    bool HandleWheel(const CPointerEvent& event, WheelAxis axis, double amount) override {
        return Note(Describe(axis == WheelAxis::kVertical ? "wheel" : "sideways", event) + " by " +
                    std::to_string(static_cast<int>(amount)));
    }
    bool HandleKey(const CKeyboardMessage& key) override {
        CModifierKeys command;
        command.SetCommand(true);
        if (key.IsKeyShortcut(EKey::kA, command)) {
            return Note("Ctrl+A");
        }
        if (key.IsKey(EKey::kA)) {
            return Note(key.IsRepeated() ? "A again" : "A");
        }
        return key.IsChar(U'a') || key.IsChar(U'b') ? Note("typed") : CPane::HandleKey(key);
    }
    bool TrackMoved(CViewTracker& tracker, bool, bool) override {
        lastMove = Describe("at", tracker.GetCurrent());
        return true;
    }
    bool TrackKey(CViewTracker&, const CKeyboardMessage& key) override { return !key.IsKey(EKey::kX) || Note("key"); }
    bool TrackOtherButton(CViewTracker&, const CMouseEvent& event) override { return Note(Describe("other", event)); }
    void TrackEnded(CViewTracker&, bool cancelled) override { Note(cancelled ? "cancelled" : "ended"); }

    Log log;
    std::string lastMove;
    bool tracks = false;

private:
    bool Note(std::string entry) {
        log.push_back(std::move(entry));
        return true;
    }
};

class FakeButton : public CPane, public CButtonControl, public WindowButton {
public:
    FakeButton(CView* parent, const char* id)
        : CPane(parent, ViewSetup{.options = kView_TabStop, .id = CObjID(id)}), CButtonControl(kPushButton) {
        GetWindow()->AddButton(this);
    }
    ~FakeButton() override { GetWindow()->RemoveButton(this); }

    bool Click() override {
        PassCommandUp(CCommandMessage(this, GetID()));
        return true;
    }
    EButtonValue GetValue() const override { return EButtonValue::kOff; }
    void SetValue(EButtonValue) override {}
    CView& GetButtonView() override { return *this; }
    CButtonControl& GetButtonControl() override { return *this; }
    bool IsDefaultButton() const override { return isDefault_; }
    bool IsCancelButton() const override { return isCancel_; }
    void SetDefaultFlag(bool on) override { isDefault_ = on; }
    void SetCancelFlag(bool on) override { isCancel_ = on; }
    void SetShowsDefault(bool on) override { showsDefault = on; }

    bool showsDefault = false;

private:
    bool isDefault_ = false;
    bool isCancel_ = false;
};

class CWindowInputTest : public Testing::WindowFixture {
protected:
    Probe& AddProbe(double left = 20, std::uint32_t options = kView_TabStop) {
        return MakePane<Probe>(*window_, ViewSetup{.frame = {left, 30, left + 60, 90}, .options = options});
    }

    // Plays the rest of a gesture whose press a probe has begun to track.
    const Probe& PlayTracking(const std::function<void(const Probe&)>& rest) {
        OpenWindow();
        Probe& probe = AddProbe();
        probe.tracks = true;
        Play([&] {
            input_.MoveTo(PixelOf(probe, {5, 5}));
            input_.Press();
            rest(probe);
        });
        return probe;
    }
};

TEST_F(CWindowInputTest, TheMouseReachesTheViewUnderItInViewUnits) {
    SetScale(2.0);
    OpenWindow();
    Probe& probe = AddProbe();
    Play([&] {
        input_.DoubleClick(PixelOf(probe, {5, 7}));
        input_.Click(PixelOf(probe, {40, 50}), Testing::Button::kRight);
        EXPECT_EQ(input_.Ask(CView::GetRolloverView), &probe);
        input_.Wheel(PixelOf(probe, {1, 2}), 1);
        input_.KeyDown(VK_SHIFT);
        input_.Wheel(PixelOf(probe, {1, 2}), -1);
        input_.KeyUp(VK_SHIFT);
        input_.KeyDown(VK_MENU);
        input_.Wheel(PixelOf(probe, {1, 2}), 1);
        input_.Key('Q');  // A lone Alt would open the system menu.
        input_.KeyUp(VK_MENU);
        input_.MoveTo(PixelOf(*window_, {400, 50}));
        input_.WaitUntil([] { return CView::GetRolloverView() == nullptr; });
    });
    EXPECT_THAT(probe.log, ElementsAre("down 5,7", "clicks 2", "right up 40,50", "wheel 1,2 by -3",
                                       "sideways 1,2 shift by 3", "wheel 1,2 alt by -3"));
}

TEST_F(CWindowInputTest, ATrackerGetsTheKeysAndTheOtherButtonsEvenOutsideTheWindow) {
    const Probe& probe = PlayTracking([&](const Probe& tracked) {
        input_.Key('X');
        input_.Click(PixelOf(tracked, {9, 9}), Testing::Button::kRight);
        input_.KeyDown(VK_SHIFT);
        input_.MoveTo(PixelOf(tracked, {-60, 10}));
        input_.Release();
    });
    EXPECT_THAT(probe.log, ElementsAre("down 5,5", "key", "other 9,9", "ended"));
    EXPECT_EQ(probe.lastMove, "at -60,10 shift");
}

TEST_F(CWindowInputTest, CancelModeEndsTheTrackingExactlyOnce) {
    const Probe& probe = PlayTracking([&](const Probe& tracked) {
        ::SendMessageW(tracked.GetNativeWindow(), WM_CANCELMODE, 0, 0);
        input_.Release();
    });
    EXPECT_THAT(probe.log, ElementsAre("down 5,5", "cancelled"));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(CWindowInputTest, AHandledKeyDownSwallowsItsCharacter) {
    OpenWindow();
    Probe& probe = AddProbe();
    probe.BecomeTarget();
    Play([&] {
        input_.KeyDown('A');
        input_.Key('A');
        input_.Type(L"ab");
    });
    EXPECT_THAT(probe.log, ElementsAre("A", "A again", "A", "typed"));
}

// Wine takes the X server's keys as the truth whenever a window opens, closes or takes the focus under the pointer, for
// the system and for the thread alike.
TEST_F(CWindowInputTest, AKeyHeldWhileAWindowOpensAndClosesUnderThePointerIsStillHeldForTheNext) {
    OpenWindow();
    Probe& probe = AddProbe();
    probe.BecomeTarget();
    CWindow& other = MakeWindow<CDialog>(kUsualFeatures, PlacementOfSize(300, 200));
    const auto isActive = [](const CWindow& window) { return ::GetForegroundWindow() == window.GetHWND(); };
    Play([&] {
        input_.MoveTo(CenterOf(probe));
        input_.KeyDown(VK_CONTROL);
        input_.Ask([&] { other.Open(); });
        input_.WaitUntil([&] { return isActive(other) && ::WindowFromPoint(CenterOf(probe)) == other.GetHWND(); });
        input_.Ask([&] { other.DestroyWindow(); });
        input_.WaitUntil([&] { return isActive(*window_); });
        EXPECT_TRUE(input_.Ask([] { return ::GetAsyncKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_CONTROL) < 0; }))
            << "Ctrl was let go";
        input_.Key('A');
        input_.KeyUp(VK_CONTROL);
    });
    EXPECT_THAT(probe.log, ElementsAre("Ctrl+A"));
}

TEST_F(CWindowInputTest, TabAndShortcutKeysMoveTheTarget) {
    OpenWindow();
    Probe& first = AddProbe(0);
    AddProbe(70, kView_TabStop | kView_Disabled).SetShortcutKey(U'k');
    Probe& last = AddProbe(140);
    last.SetShortcutKey(U'k');
    Play([&] {
        const auto targetAfter = [&](WORD key, std::initializer_list<WORD> modifiers = {}) {
            input_.Key(key, modifiers);
            return input_.Ask(GetCurrentTarget);
        };
        EXPECT_EQ(targetAfter(VK_TAB), &first);
        EXPECT_EQ(targetAfter(VK_TAB), &last);
        EXPECT_EQ(targetAfter(VK_TAB), &first);
        EXPECT_EQ(targetAfter('K'), &first);
        EXPECT_EQ(targetAfter('K', {VK_MENU}), &last);
        EXPECT_EQ(targetAfter(VK_TAB, {VK_SHIFT}), &first);
    });
}

TEST_F(CWindowInputTest, ReturnPressesTheTargetedOrDefaultButtonAndEscapeCancels) {
    CWindow& window = OpenWindow();
    auto& ok = MakePane<FakeButton>(window, "ok");
    auto& cancel = MakePane<FakeButton>(window, "cancel");
    auto& other = MakePane<FakeButton>(window, "other");
    window.MakeDefaultButton(&ok);
    window.MakeCancelButton(&cancel);

    cancel.BecomeTarget();
    EXPECT_TRUE(ok.showsDefault);
    Play([&] {
        for (const WORD key : {VK_RETURN, VK_TAB, VK_RETURN, VK_ESCAPE}) {
            input_.Key(key);
        }
    });
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(ok.GetID(), other.GetID(), cancel.GetID()));
    EXPECT_TRUE(other.showsDefault && !ok.showsDefault);

    delete &other;
    EXPECT_TRUE(ok.showsDefault);
}

// Pointer 7 is a pen whose every report holds three samples, pressed harder the newer they are.
BOOL WINAPI FakePointerType(UINT32 pointerId, POINTER_INPUT_TYPE* type) {
    *type = pointerId == 7 ? PT_PEN : PT_TOUCH;
    return TRUE;
}

BOOL WINAPI FakePenInfo(UINT32, POINTER_PEN_INFO* info) {
    info->pointerInfo.historyCount = 3;
    return TRUE;
}

BOOL WINAPI FakePenHistory(UINT32, UINT32* count, POINTER_PEN_INFO* entries) {
    for (UINT32 index = 0; index < *count; ++index) {
        entries[index].penMask = index < 2 ? PEN_MASK_PRESSURE : 0;
        entries[index].pressure = 512 >> index;
    }
    return TRUE;
}

TEST_F(CWindowInputTest, APenQueuesItsHistoryUntilTheContactEnds) {
    const ScopedValue pen(GetPenFunctions(), {FakePointerType, FakePenInfo, FakePenHistory});
    const HWND handle = OpenWindow().GetWindowHandle();
    ::SendMessageW(handle, WM_POINTERDOWN, 6, 0);
    EXPECT_FALSE(GetWindowSystem().IsPenInContact());

    ::SendMessageW(handle, WM_POINTERDOWN, 7, 0);
    std::vector<float> pressures;
    for (CPointerEvent sample; PopPenSample(sample);) {
        pressures.push_back(sample.pressure);
    }
    EXPECT_THAT(pressures, ElementsAre(0.5F, 0.25F, 1.0F));

    for (const UINT end : {WM_LBUTTONUP, WM_POINTERCAPTURECHANGED}) {
        ::SendMessageW(handle, WM_POINTERDOWN, 7, 0);
        EXPECT_TRUE(GetWindowSystem().IsPenInContact());
        ::SendMessageW(handle, end, 0, 0);
        CPointerEvent sample;
        EXPECT_FALSE(GetWindowSystem().IsPenInContact() || PopPenSample(sample));
    }
}

}  // namespace
}  // namespace Welkin

// A view tree on a plain native window, without the machinery of CWindow, and panes that record what happens to them.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ProcessFixture.h"
#include "tests/support/Screenshot.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/core/CPane.h"

namespace Testing {

// 200 by 150 units; visible, enabled, active and targetable, with nothing left to draw.
class BareContext : public Welkin::CContext {
public:
    static constexpr Welkin::CColor kBackground = 0x202020;

    explicit BareContext(double scale = 1.0);
    ~BareContext() override;

    [[nodiscard]] Screenshot Capture() const;
    // As the window would deliver a press or release.
    void Send(const Welkin::CMouseEvent& event);

    // Real input. Presses the left button, runs the steps one by one inside whatever loop the press starts, and
    // releases the button.
    void Gesture(Welkin::CDoublePoint from, std::deque<std::function<void()>> steps);
    [[nodiscard]] std::function<void()> MoveTo(Welkin::CDoublePoint point) const;

    // CWindowPort
    [[nodiscard]] HDC GetHDC() const override { return dc_; }
    [[nodiscard]] HWND GetHWND() const override { return window_.Get(); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void RunNextStep();

    Welkin::UniqueWindow window_;
    HDC dc_ = nullptr;
    std::deque<std::function<void()>> steps_;
    bool released_ = false;
};

// Calls of hooks, as "name.Hook".
class CallLog {
public:
    void Add(std::string call) { calls_.push_back(std::move(call)); }
    std::vector<std::string> Take() { return std::exchange(calls_, {}); }

private:
    std::vector<std::string> calls_;
};

// Fills itself with one colour.
class SolidPane : public Welkin::CPane {
public:
    SolidPane(CView* parent, const Welkin::ViewSetup& setup, Welkin::CColor color)
        : CPane(parent, setup), color_(color) {}

    void DrawContent(const Welkin::CDrawArea& area) override {
        area.GetPort().FillRegion(area.GetRegion(), Welkin::CPaintState(color_));
    }

private:
    Welkin::CColor color_;
};

class ViewFixture : public ProcessFixture {
protected:
    Welkin::CPane& AddPane(const Welkin::ViewSetup& setup) { return Welkin::MakePane<Welkin::CPane>(root_, setup); }

    CallLog log_;
    BareContext root_;
};

}  // namespace Testing

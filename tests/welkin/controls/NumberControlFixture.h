// A window with one control that holds a number, and that control's reports in a form that tests can compare.
#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <string>

#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"
#include "welkin/assembled/ViewClassRegistrars.h"
#include "welkin/runtime/base/Math.h"

namespace Testing {

struct NumberReport {
    Welkin::EChangeKind kind;
    double value;
    double previous;
    double start;

    bool operator==(const NumberReport& other) const {
        const auto same = [](double a, double b) { return Welkin::IsNearlyEqual(a, b, 1e-9); };
        return kind == other.kind && same(value, other.value) && same(previous, other.previous) &&
               same(start, other.start);
    }
    friend std::ostream& operator<<(std::ostream& out, const NumberReport& report) {
        return out << "kind " << static_cast<int>(report.kind) << " (" << report.value << ", " << report.previous
                   << ", " << report.start << ")";
    }
};

using NumberReports = std::vector<NumberReport>;

class NumberControlFixture : public WindowFixture {
protected:
    NumberControlFixture() { Welkin::ReferenceViewClassRegistrars(); }

    // `elements` are those of a column. The control under test has the ID 'it'.
    template <class Control>
    Control& Open(const std::string& elements) {
        OpenLayout(("CDialog(placement: place_column, margin: 20, spacing: 8) {" + elements + "}").c_str());
        return Find<Control>("it");
    }

    // Leaves out the messages that carry no number.
    NumberReports TakeReports() {
        NumberReports reports;
        for (const auto& message : messages_.TakeMessages(Welkin::CObjID("it"))) {
            if (const auto* number = dynamic_cast<const Welkin::CValMsg<Welkin::CNumber>*>(message.get())) {
                reports.push_back(
                    {number->GetChangeKind(), number->GetValue(), number->GetPreviousValue(), number->GetStartValue()});
            }
        }
        return reports;
    }

    // Points count from the view's corner, which for a native control is not (0, 0).
    static POINT PixelIn(const Welkin::CView& view, Welkin::CDoublePoint point) {
        return PixelOf(view, view.GetBounds().TopLeft() + point);
    }

    // Presses at the first point of the view, moves through the others and releases at the last.
    void DragThrough(const Welkin::CView& view, const std::vector<Welkin::CDoublePoint>& points,
                     Button button = Button::kLeft) {
        Play([&] {
            input_.MoveTo(PixelIn(view, points.front()));
            input_.Press(button);
            for (std::size_t index = 1; index < points.size(); ++index) {
                input_.MoveTo(PixelIn(view, points[index]));
            }
            input_.Release(button);
        });
    }

    // What has been drawn at a point of a view or of its native window, as 0xRRGGBB.
    static std::uint32_t ColorAt(const Welkin::CView& view, Welkin::CDoublePoint point) {
        PumpPending();
        const HWND window = view.GetNativeWindow();
        POINT pixel = PixelIn(view, point);
        ::ScreenToClient(window, &pixel);
        return Screenshot::OfDrawingIn(window).At(pixel.x, pixel.y);
    }
};

}  // namespace Testing

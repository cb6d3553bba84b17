// What the linear slider and the dial share: a pane with a value, which is dragged with either button and looks
// different under the pointer.
#pragma once

#include "welkin/controls/sliders/SliderDrag.h"
#include "welkin/views/core/CPane.h"
#include "welkin/views/core/CSliderControl.h"

namespace Welkin {

struct SliderRange {
    CNumber value = 0.0;
    CNumber minimum = 0.0;
    CNumber maximum = 0.0;

    bool operator==(const SliderRange&) const = default;
};

[[nodiscard]] SliderRange ReadSliderRange(const UlxGeneratorContext& context);

class SliderPane : public CPane, public CSliderControl {
public:
    // CView
    void MouseEnter(const CPointerEvent&) override { SetRollover(true); }
    void MouseMove(const CPointerEvent&) override { SetRollover(true); }
    void MouseInside(const CPointerEvent&) override { SetRollover(true); }
    void MouseLeave() override { SetRollover(false); }
    void RightMouseDown(const CMouseEvent& event) override { LeftMouseDown(event); }

    // CPane
    // Erases a buffered pane, and otherwise lets the parent show through.
    void DrawBackground(const CDrawArea& area) override;

    // CSliderControl
    void SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum) override;

protected:
    SliderPane(CView* parent, UlxGeneratorContext& context);
    SliderPane(CView* parent, const ViewSetup& setup, const SliderRange& range);

    [[nodiscard]] bool IsOperable() const { return IsActive() && IsEnabled(); }
    // Sets a value that is in range, draws it at once and reports it; nothing when it is the present one.
    void JumpTo(CNumber value, EChangeKind kind);

    virtual void SetRollover(bool on) = 0;
    // Stores the position that stands for the value.
    virtual void FollowValue() = 0;

    SliderFlags flags_;

private:
    SliderPane(CView* parent, UlxGeneratorContext& context, const SliderRange& range);
};

}  // namespace Welkin

// Paints the framework's flat widgets in the theme's colours, anti-aliased through GDI+.
#pragma once

#include "welkin/graphics/theme/CColor.h"
#include "welkin/runtime/base/Geometry.h"

#include <memory>
#include <optional>

namespace Welkin {

class CSystemPort;
class SkinCanvas;

struct WidgetState {
    bool enabled = true;  // Enabled, and in an active window.
    bool pressed = false;
    bool focused = false;    // Has the focus, or is highlighted as the keyboard target.
    bool isDefault = false;  // Shown by DrawPushButton only.
    bool rollover = false;   // No widget has a look for it.
};

// A mixed box looks unchecked.
enum class CheckState { kChecked, kMixed, kUnchecked };

// A horizontal slider's thumb points up or down; a vertical slider's points left.
enum class ThumbDirection { kUp, kDown, kLeft };

// Made on the stack for one paint. A widget is drawn off screen over a copy of what lies beneath it, and only the part
// inside the clip rectangle is copied back. Rectangles are in the port's drawing coordinates. The application must
// have started GDI+; its errors are ignored. User-interface thread only.
class CWidgetSkin {
public:
    // `background` is the colour of the view's background paint; without a view, the face colour is taken.
    CWidgetSkin(std::optional<CColor> background, const CDoubleRect& clip, CSystemPort& port);
    ~CWidgetSkin();
    CWidgetSkin(const CWidgetSkin&) = delete;
    CWidgetSkin& operator=(const CWidgetSkin&) = delete;

    // Every Draw operation brackets itself with these. Pairs nest: widgets drawn inside an outer pair share its
    // bitmap, and reach the port at its End.
    void Begin(const CDoubleRect& rect);
    void End();

    void DrawButton(const CDoubleRect& rect, const WidgetState& state);
    // A capsule.
    void DrawPushButton(const CDoubleRect& rect, const WidgetState& state);
    // The box and the circle are 16 units square, at the left of the rectangle and centred vertically.
    void DrawCheckBox(const CDoubleRect& rect, CheckState check, const WidgetState& state);
    void DrawRadioButton(const CDoubleRect& rect, bool selected, const WidgetState& state);
    void DrawPopupBox(const CDoubleRect& rect, const WidgetState& state);
    // A frame whose right end, `arrowWidth` wide, is the button.
    void DrawPopupButton(const CDoubleRect& rect, double arrowWidth, const WidgetState& state);
    // `knob` comes in the port's coordinates and is left relative to the dial's corner.
    void DrawAngleDial(const CDoubleRect& rect, CDoublePoint& knob);
    void DrawSliderTrack(const CDoubleRect& rect);
    void DrawSliderThumb(const CDoubleRect& rect, ThumbDirection direction);

private:
    template <typename Drawing>
    void Paint(const CDoubleRect& rect, const Drawing& draw);

    CColor background_;
    CDoubleRect clip_;
    CSystemPort& port_;
    int nesting_ = 0;
    std::unique_ptr<SkinCanvas> canvas_;  // Between the outermost Begin and End.
};

}  // namespace Welkin

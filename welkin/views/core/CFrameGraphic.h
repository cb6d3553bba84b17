// The frame and divider styles: how much room each takes, and how it is drawn.
#pragma once

#include <optional>

#include "welkin/graphics/ports/CGraphic.h"
#include "welkin/graphics/theme/CPaintState.h"
#include "welkin/layout/constants/ViewConstants.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

// The four fields are the widths of the four sides. A code that names no style takes no room and draws nothing.
[[nodiscard]] CDoubleRect GetFrameStyleInsets(EFrameStyle style);
void FillFrameStyleInsets(EFrameStyle style, CDoubleRect& insets);
[[nodiscard]] CDoubleRect GetInsetRectForFrameStyle(const CDoubleRect& rect, EFrameStyle style);
[[nodiscard]] CDoubleRect GetOutsetRectForFrameStyle(const CDoubleRect& rect, EFrameStyle style);
void OutsetRectByFrameStyle(CDoubleRect& rect, EFrameStyle style);

// An interface whose lightness (CProcess::GetScaleHint) is below this counts as dark.
inline constexpr double kDarkInterfaceBelow = 0.47;

// The grey of the four kDivider...UIB styles, which stands off from the interface's lightness; none for other styles.
[[nodiscard]] std::optional<CPaintState> GetUIBDividerPaint(EFrameStyle style);

// Draws along the inside of the rectangle.
void DrawFrameStyle(CSystemPort& port, const CDoubleRect& rect, EFrameStyle style);

class CFrameGraphic : public CGraphic {
public:
    CFrameGraphic(const CDoubleRect& rect, EFrameStyle style) : rect_(rect), style_(style) {}
    explicit CFrameGraphic(EFrameStyle style) : style_(style) {}

    [[nodiscard]] const CDoubleRect& GetRect() const { return rect_; }
    void SetRect(const CDoubleRect& rect) { rect_ = rect; }
    [[nodiscard]] EFrameStyle GetStyle() const { return style_; }
    [[nodiscard]] CDoubleRect GetInteriorRect() const { return GetInsetRectForFrameStyle(rect_, style_); }
    // The style does not paint all the room that it takes.
    [[nodiscard]] bool NeedsBackground() const;

    // CGraphic
    void Draw(CSystemPort& port) override { DrawFrameStyle(port, rect_, style_); }

private:
    CDoubleRect rect_;
    EFrameStyle style_;
};

}  // namespace Welkin

// A transparent container with a frame line, and insets that keep its children away from that line.
//
// Each side is inset by the larger of what was asked for and what the frame style takes. The line lies in the middle
// of that room.
#pragma once

#include "welkin/views/core/CPane.h"

namespace Welkin {

struct UlxLayoutRecord;

struct FrameSetup {
    EFrameStyle style = kFrameEmpty;
    CDoubleRect insets{};  // The width asked for on each side.

    [[nodiscard]] CDoubleRect GetEffectiveInsets() const;
};

// "frame_style" and the "frame_size" keys of the layout element being built.
[[nodiscard]] FrameSetup ReadFrameSetup(const UlxGeneratorContext& context);

class CFramePane : public CPane {
public:
    // Each adds kView_Target to the options.
    CFramePane(CView* parent, UlxGeneratorContext& context);
    CFramePane(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup, const FrameSetup& frame);
    CFramePane(CView* parent, const ViewSetup& setup, const FrameSetup& frame);

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);
    // Starts the layout of the children inside the insets, wherever the text gives no margin.
    static void FillUnsetMargins(UlxLayoutRecord& record, const CDoubleRect& insets);

    [[nodiscard]] EFrameStyle GetFrameStyle() const { return frame_.style; }
    [[nodiscard]] CDoubleRect GetFrameInsets() const { return frame_.insets; }
    // Moves no children.
    void SetFrameInsets(const CDoubleRect& insets);
    [[nodiscard]] CDoubleRect GetEffectiveInsets() const { return frame_.GetEffectiveInsets(); }

    // The content rectangle less the effective insets.
    [[nodiscard]] CDoubleRect GetFrameInterior() const;
    // The line runs along the inside of this rectangle.
    [[nodiscard]] CDoubleRect GetFrameLineRect() const;

    // What shows inside and around the line.
    virtual void DrawFrameBackground(const CDrawArea& area) { DrawParentBehind(area); }

    // CView
    [[nodiscard]] CDoubleRect GetLayoutRect(std::int32_t code) const override;
    [[nodiscard]] ViewBackground GetBackgroundPaint() const override;
    void DrawContent(const CDrawArea& area) override;

private:
    FrameSetup frame_;
};

}  // namespace Welkin

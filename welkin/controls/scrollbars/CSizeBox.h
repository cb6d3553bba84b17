// The grip in the bottom-right corner of a window or a scroller. Dragging it resizes the window, between the commands
// kMessageSizeBoxBegin and kMessageSizeBoxEnd.
#pragma once

#include "welkin/views/core/CPane.h"

namespace Welkin {

struct SizeBoxOptions {
    bool live = false;    // Only kept: every resize is live.
    bool filler = false;  // The box is mere background.
};

class CSizeBox : public CPane {
public:
    CSizeBox(CView* parent, UlxGeneratorContext& context);
    CSizeBox(CView* parent, const ViewSetup& setup, SizeBoxOptions options = {});
    ~CSizeBox() override { CSizeBox::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    void SetLive(bool on) { boxOptions_.live = on; }
    void SetFiller(bool on) { boxOptions_.filler = on; }
    // The window is active and of normal size, and the box enabled.
    [[nodiscard]] virtual bool CanResize() const;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    void DrawContent(const CDrawArea& area) override;
    void AdjustCursor(const CPointerEvent& event) override;
    void LeftMouseDown(const CMouseEvent& event) override;

private:
    [[nodiscard]] bool IsGrip() const { return !boxOptions_.filler && CanResize(); }

    SizeBoxOptions boxOptions_;
};

}  // namespace Welkin

// The docked Detail loupe: the loupe's picture, which can be dragged, over a bar with its zoom, undock and lock
// controls. User-interface thread only.
#pragma once

#include "deblur/dialog/loupe/LoupeControls.h"
#include "deblur/dialog/loupe/LoupePicture.h"
#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/runtime/process/CTimer.h"
#include "welkin/views/core/CPane.h"

namespace Project {

class PDetailedPreviewPane final : public CPane {
public:
    // Needs the running dialog.
    PDetailedPreviewPane(CView* parent, UlxGeneratorContext& context);
    ~PDetailedPreviewPane() override;

    // Gives up some height on a low monitor.
    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // The part above the bar, and the picture's place in it, which is smaller for a small image.
    [[nodiscard]] CDoubleRect GetImageArea() const;
    [[nodiscard]] CDoubleRect GetImageRect() const;
    [[nodiscard]] CDoubleRect GetLockButtonRect() const;
    [[nodiscard]] CDoubleRect GetUndockButtonRect() const;

    // An unlocked loupe is to follow the pointer over the preview. Setting it redraws nothing.
    [[nodiscard]] bool IsLocked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    // Moves the loupe, while it is docked, to a point of the image. Unlocked, it deblurs only once it has come to rest.
    void FollowPoint(CDoublePoint point);

    // The Blur Estimation or the Blur Direction tool: the two that work together with the loupe.
    [[nodiscard]] static bool IsKernelToolCurrent();

    // CView
    void DrawContent(const CDrawArea& area) override;
    void MouseLeave() override;
    void AdjustCursor(const CPointerEvent& event) override;
    void ShowTip(const CPointerEvent& event) override;
    void ShowHelp(const CPointerEvent& event) override;
    void LeftMouseDown(const CMouseEvent& event) override;

private:
    [[nodiscard]] LoupeControls GetControls() const;
    [[nodiscard]] LoupeTip GetTipAt(CDoublePoint point) const;
    void DrawControls(CSystemPort& port) const;
    void ToggleLock();
    void Undock();
    void Settle();

    PPreviewManager& manager_;
    bool locked_ = true;
    bool settled_ = true;
    CTimer settleTimer_;
    CTimer refreshTimer_;
    LoupeTipPresenter tip_;
    LoupeCanvas canvas_;
    CStateIconSet unlockedIcons_;
    CStateIconSet lockedIcons_;
    CStateIconSet undockIcons_;
};

}  // namespace Project

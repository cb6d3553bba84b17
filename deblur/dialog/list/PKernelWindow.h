// A small popup that shows one kernel enlarged, with the magnification in its corner. Any click closes it.
#pragma once

#include "deblur/dialog/list/KernelPicture.h"
#include "welkin/views/windows/CPopup.h"

namespace Project {

class PKernelWindow final : public CPopup {
public:
    // The window is a margin larger than `side`, which is in view units. It keeps a picture, and not the kernel.
    PKernelWindow(CExecutable* owner, double side, const PKernel& kernel);
    ~PKernelWindow() override;

    // CPopup
    [[nodiscard]] CDoublePoint GetPopupSize() override { return size_; }

    // CView
    void DrawContent(const CDrawArea& area) override;
    void AdjustCursor(const CPointerEvent& event) override;
    void DispatchMouseDown(const CMouseEvent&) override { Close(); }

private:
    // CWindow
    void WindowCreated() override;

    CDoublePoint size_;
    KernelPicture picture_;
};

}  // namespace Project

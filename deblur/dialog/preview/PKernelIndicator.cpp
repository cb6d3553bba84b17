/*
 * Shows the active kernel as a translucent picture between corner brackets and lets the user drag
 * it about. The position and size are kept in image pixels and turned into view units whenever the
 * indicator is drawn or hit, so it follows the zoom. A press runs a tracker that calls MoveTo for
 * each step; a cancelled drag goes through Restore, which puts the old placement back and starts
 * the timer that reports the size to the dialog.
 */
#include "deblur/dialog/preview/PKernelIndicator.h"

#include <limits>

#include "deblur/dialog/preview/OverlayGeometry.h"
#include "deblur/dialog/preview/OverlayMarks.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "deblur/dialog/preview/PreviewTracker.h"
#include "deblur/engine/image/arithmetic.h"
#include "deblur/filter/model/ImageArea.h"
#include "welkin/graphics/ports/CImage.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Project {

namespace {

constexpr double kSizeDelay = 1.0 / 30;
constexpr double kBracketGap = 3;
constexpr float kBracketWidth = 2;
constexpr std::uint32_t kPictureAlpha = 158;

// White strokes on a dark square, all of it translucent, and so premultiplied.
void FillPicture(CImage& picture, const ZanthDeblur::matrix& kernel) {
    // Multiplying by this copies one level into all three colour bytes: 0x4F becomes 0x4F4F4F.
    constexpr std::uint32_t kOneGreyLevel = 0x010101;
    PixelPlaneLayout pixels;
    picture.GetPixmap().LayoutAllPlanes(pixels);
    // The floor is the smallest normal positive float, which keeps the division below defined for
    // a kernel without positive values. Such a kernel comes out evenly dark.
    const float largest = std::max<float>(ZanthDeblur::maxValue(kernel), std::numeric_limits<float>::min());
    for (int y = 0; y < kernel.rows; ++y) {
        auto* row = pixels.GetRow<std::uint32_t>(0, y);
        for (int x = 0; x < kernel.cols; ++x) {
            // Negative values count as 0, and the peak reaches exactly the alpha, so no colour
            // exceeds it, as premultiplied pixels require. Half the peak gives 79 and the pixel
            // 0x9E4F4F4F.
            const auto level = static_cast<std::uint32_t>(kPictureAlpha * (std::max(kernel(y, x), 0.0F) / largest));
            row[x] = kPictureAlpha << 24 | level * kOneGreyLevel;
        }
    }
}

void DrawPicture(HDC dc, const ZanthDeblur::matrix& kernel, const CIntRect& square) {
    CImage picture(kernel.cols, kernel.rows);
    FillPicture(picture, kernel);
    // Restores the caller's stretch mode on return. Halftone is chosen as soon as either side of
    // the picture shrinks.
    const ScopedSavedDC saved(dc);
    ::SetStretchBltMode(dc, square.Width() >= kernel.cols && square.Height() >= kernel.rows ? BLACKONWHITE : HALFTONE);
    ::GdiAlphaBlend(dc, square.left, square.top, square.Width(), square.Height(), picture.GetHDC(), 0, 0, kernel.cols,
                    kernel.rows, {AC_SRC_OVER, 0, Rgba::kOpaque, AC_SRC_ALPHA});
}

}  // namespace

class PMoveKernelIndicatorTracker final : public PreviewTracker {
public:
    explicit PMoveKernelIndicatorTracker(PKernelIndicator& indicator)
        : PreviewTracker(indicator.pane_), indicator_(indicator), startPosition_(indicator.placement_.position) {}

private:
    bool Drag() override {
        // The offset is added to the position at the start, not to the latest one, so steps do not
        // pile up.
        indicator_.MoveTo(startPosition_ + CFloatPoint(GetPixelOffset()));
        return true;
    }

    PKernelIndicator& indicator_;
    // Copied at construction, so HandleMouseDown has to correct the position before it creates the
    // tracker.
    const CFloatPoint startPosition_;
};

PKernelIndicator::PKernelIndicator(PPreviewPane& pane) : pane_(pane), sizeTimer_(kSizeDelay) {
    const CFloatRect image(GetImageRect());
    placement_.position = {image.right, image.top};
    sizeTimer_.SetCallback([this] {
        // Stopping first makes each start of the timer report the size just once.
        sizeTimer_.Stop();
        if (PDialog* dialog = GetDialog()) {
            dialog->SetKernelSizeSliderValue(placement_.size);
        }
    });
}

void PKernelIndicator::SetShown(bool on) {
    shown_ = on;
    pane_.Invalidate();
}

bool PKernelIndicator::IsShown() const {
    return shown_ && Parameters().AreRegionsShown();
}

CDoubleRect PKernelIndicator::GetDrawnBox() const {
    // At zoom 2 a size of 20 gives 20 + 3 = 23 view units. The shift moves the box without
    // shrinking it; one larger than the visible image lines up with its left and top edges.
    const double halfSide = pane_.GetViewZoom() * placement_.size / 2.0 + kBracketGap;
    return ShiftInto(SquareAround(pane_.ImageToViewPoint(placement_.position), halfSide), pane_.GetVisibleImageRect());
}

void PKernelIndicator::Draw() const {
    const PKernel* kernel = Collection().GetActiveKernel();
    if (kernel == nullptr || !IsShown()) {
        return;
    }
    const HDC dc = pane_.GetPort()->GetHDC();
    const CDoubleRect box = GetDrawnBox();
    const CDoubleRect brackets(box.left, box.top, box.right - kBracketWidth, box.bottom - kBracketWidth);
    DrawCornerBrackets(dc, {.box = brackets,
                            .shadowBox = brackets.InsetBy(1, 1),
                            .kernelSide = pane_.GetViewZoom() * placement_.size,
                            .penWidth = kBracketWidth});
    if (!kernel->IsEstimating() && kernel->HasKernelImage()) {
        // The inset takes off the gap that GetDrawnBox added, leaving the kernel's own square for
        // the picture.
        DrawPicture(dc, kernel->GetKernelImage(), CIntRect(box.InsetBy(kBracketGap, kBracketGap)));
    }
}

CDoubleRect PKernelIndicator::GetViewRect() const {
    const PKernel* kernel = Collection().GetActiveKernel();
    if (kernel == nullptr) {
        return {};
    }
    const double halfSide = pane_.GetViewZoom() * placement_.size / 2.0;
    // The centre must keep half a side away from each edge, and one unit more at the right and
    // bottom.
    const CDoubleRect room =
        InsetBySides(pane_.GetVisibleImageRect(), {halfSide, halfSide, halfSide + 1, halfSide + 1});
    return SquareAround(ClampInto(pane_.ImageToViewPoint(placement_.position), room),
                        pane_.GetViewZoom() * kernel->GetEstimatedSettings().kernelSize / 2.0);
}

bool PKernelIndicator::HitTest(CDoublePoint point) const {
    const CDoubleRect square = GetViewRect();
    // The emptiness test is needed because Touches counts the edges: without it, the empty
    // rectangle returned when no kernel is active would be hit at its own corner.
    return IsShown() && !square.IsEmpty() && Touches(square, point) && !IsUnderLoupeWindow(point);
}

bool PKernelIndicator::AdjustCursor(CDoublePoint point) const {
    // During a drag the pointer belongs to the indicator even when it is off the square, and the
    // cursor is left as it is.
    if (dragging_) {
        return true;
    }
    const bool hit = HitTest(point);
    if (hit) {
        GetMoveCursor().Set();
    }
    return hit;
}

bool PKernelIndicator::HandleMouseDown(const CMouseEvent& event) {
    if (!HitTest(event.position)) {
        return false;
    }
    // Saved before the position is changed below, so that cancelling also undoes that jump.
    const Placement saved = placement_;
    // It may be shown far from its position, held inside the visible image. The drag starts from where it is seen.
    placement_.position = CFloatPoint(pane_.ViewToImagePoint(GetDrawnBox().Center()));
    dragging_ = true;
    const ScopeExit dragEnded([this] { dragging_ = false; });
    if (PMoveKernelIndicatorTracker(*this).Run(event) == DragOutcome::kCancelled) {
        Restore(saved);
    }
    return true;
}

void PKernelIndicator::MoveTo(CFloatPoint position) {
    // The old box has to be worked out before the position changes; both the place left and the
    // place reached need repainting.
    const CFloatRect previous(pane_.ViewToImageRect(GetDrawnBox()));
    placement_.position = position;
    pane_.InvalidateImageRects(previous, CFloatRect(pane_.ViewToImageRect(GetDrawnBox())));
}

void PKernelIndicator::Restore(const Placement& placement) {
    placement_ = placement;
    sizeTimer_.Start();
    pane_.Invalidate();
}

}  // namespace Project

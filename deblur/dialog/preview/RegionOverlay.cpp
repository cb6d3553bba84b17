/*
 * Paints one kernel's region over the preview: outline and handles, knob, padlock, start and
 * cancel buttons, progress bar and poor-kernel icon. Construction takes a snapshot of the
 * controls, their centre and the port's device context, so an overlay serves one round of drawing
 * and goes stale once the kernel or the pane changes. The look that is passed in picks the colours
 * and many of the marks, while the snapshot tells where the region is and whether the start button
 * and the poor-kernel icon are there.
 */
#include "deblur/dialog/preview/RegionOverlay.h"

#include "deblur/dialog/preview/OverlayGeometry.h"
#include "deblur/dialog/preview/OverlayMarks.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/theme/CPixmapPair.h"

namespace Project {

namespace {

constexpr std::uint16_t kPadlockIcon = 15027;
constexpr std::uint16_t kHotPadlockIcon = 15028;
constexpr std::uint16_t kPoorKernelIcon = 16008;
constexpr std::uint16_t kAcceptedPoorKernelIcon = 16009;

constexpr std::uint8_t kInactiveFrameAlpha = 178;
constexpr Rgba kDiscColor = Rgba::Black(153);
constexpr Rgba kRestingGlyphColor = Rgba::Grey(210);

constexpr double kKnobRadius = 8;
constexpr double kDotRadius = 2.5;
constexpr float kKnobRingWidth = 2;
constexpr Rgba kRestingKnobColor = Rgba::Grey(200);
constexpr Rgba kKnobHaloColor = Rgba::Black(75);

constexpr CDoublePoint kBarRadii(3, 3);
constexpr Rgba kBarColor = Rgba::Black(230);

// From the region's centre.
constexpr CDoubleRect kPadlockBox(9, 6, 25, 22);
constexpr CDoubleRect kStartDisc(9, 6, 21, 18);
constexpr CDoubleRect kStartArrow(13, 8, 19, 16);
constexpr CDoubleRect kCancelDisc(23, 12, 36, 25);

}  // namespace

// The centre is read from controls_, so controls_ must stay declared before center_: members are
// initialised in order of declaration, whatever the order of this list.
RegionOverlay::RegionOverlay(const PPreviewPane& pane, const PKernel& kernel, RegionLook look)
    : pane_(pane),
      kernel_(kernel),
      look_(look),
      controls_(pane, kernel),
      center_(controls_.GetRect().Center()),
      dc_(pane.GetPort()->GetHDC()) {}

// An estimated kernel can have a region that is too small; then the outline, if hot or active,
// stands without a knob. Other kernels get a knob in any case, and a padlock in place of the
// outline.
void RegionOverlay::DrawRegionFrame() const {
    if (kernel_.GetKernelType() != KernelType::kEstimated) {
        DrawRegionKnob();
        if (look_.hot || look_.active) {
            DrawIcon(look_.hot ? kHotPadlockIcon : kPadlockIcon, kPadlockBox + center_);
        }
        return;
    }
    const bool largeEnough = IsRegionLargeEnough(CIntRect(kernel_.GetRegion()), kernel_.GetSettings().kernelSize);
    if (look_.hot || look_.active) {
        DrawOutline(largeEnough);
    }
    if (largeEnough) {
        DrawRegionKnob();
    }
}

void RegionOverlay::DrawOutline(bool largeEnough) const {
    // A line on the image's right or bottom edge would lie just outside it.
    const CDoubleRect clipped = controls_.GetRect().Intersection(InsetBySides(pane_.GetContentRect(), {0, 0, 1, 1}));
    // Between two pixels the dashes would be smoothed to grey.
    const CDoubleRect frame = ScaleRectRounded(clipped, pane_.GetScaleFactor()) / pane_.GetScaleFactor();
    const std::uint8_t alpha = look_.active ? Rgba::kOpaque : kInactiveFrameAlpha;
    // A single red ink marks a region that is too small to estimate from. The handles take the
    // first ink, so they are black or red.
    const DashInk ink = largeEnough ? DashInk{Rgba::Black(alpha), Rgba::White(alpha)} : DashInk{Rgba{255, 0, 0, alpha}};
    DrawDashedRect(dc_, frame, ink);
    if (look_.active) {
        for (const RegionHandle handle : kRegionHandles) {
            DrawHandle(dc_, handle.On(frame), ink.color);
        }
    }
}

void RegionOverlay::DrawRegionKnob() const {
    const Rgba color = look_.hot ? Rgba::White() : kRestingKnobColor;
    const CDoubleRect disc = SquareAround(center_, kKnobRadius);
    DrawEllipse(dc_, disc, Filled(kDiscColor));
    DrawEllipse(dc_, disc, Outlined(color, kKnobRingWidth));
    // A negative inset grows the disc, so the halo lies one unit outside it, at radius 9.
    DrawEllipse(dc_, disc.InsetBy(-1, -1), Outlined(kKnobHaloColor));
    if (look_.applied) {
        DrawEllipse(dc_, SquareAround(center_, kDotRadius), Filled(color));
    }
    if (controls_.Has(RegionControl::kStartButton)) {
        DrawStartButton();
    }
}

void RegionOverlay::DrawStartButton() const {
    const CDoubleRect arrow = kStartArrow + center_;
    DrawEllipse(dc_, kStartDisc + center_, Filled(kDiscColor));
    // The arrow points right: with the centre at (100, 100) its corners are (113, 108), (113, 116)
    // and (119, 112).
    FillTriangle(dc_, arrow.TopLeft(), {arrow.left, arrow.bottom}, {arrow.right, arrow.Center().y}, GetButtonColor());
}

void RegionOverlay::DrawEstimationProgress() const {
    const auto* estimated = dynamic_cast<const PEstimatedKernel*>(&kernel_);
    // The cast gives null for any other kind of kernel, which has no progress to show.
    if (estimated == nullptr || !estimated->IsEstimating() || !(look_.active || look_.hot)) {
        return;
    }
    const CDoubleRect bar = controls_.GetBox(RegionControl::kProgressBar);
    CDoubleRect done = bar.InsetBy(1, 1);
    // The inset leaves a dark rim of one unit. A bar 52 wide thus has 50 to fill, and a progress
    // of 0.4 paints 20 of them.
    done.right = done.left + done.Width() * estimated->GetEstimationProgress();
    DrawRoundRect(dc_, bar, kBarRadii, Filled(kBarColor));
    DrawRoundRect(dc_, done, kBarRadii, Filled(look_.active ? Rgba::White() : kRestingGlyphColor));
    if (look_.active) {
        DrawCancelButton();
    }
}

void RegionOverlay::DrawCancelButton() const {
    constexpr float kPenWidth = 1.5F;
    const CDoubleRect disc = kCancelDisc + center_;
    // Disc, ring and slash share one centre, each 2 units further in on every side: 13, 9 and 5
    // units across.
    const CDoubleRect ring = disc.InsetBy(2, 2);
    const CDoubleRect slash = ring.InsetBy(2, 2);
    DrawEllipse(dc_, disc, Filled(kDiscColor));
    DrawEllipse(dc_, ring, Outlined(GetButtonColor(), kPenWidth));
    DrawLine(dc_, slash.TopLeft(), slash.BottomRight(), GetButtonColor(), kPenWidth);
}

void RegionOverlay::DrawPoorKernelIcon() const {
    if (controls_.Has(RegionControl::kPoorKernelIcon)) {
        DrawIcon(kernel_.GetSettings().acceptUnvalidated ? kAcceptedPoorKernelIcon : kPoorKernelIcon,
                 controls_.GetBox(RegionControl::kPoorKernelIcon));
    }
}

void RegionOverlay::DrawIcon(std::uint16_t id, const CDoubleRect& box) const {
    // The centre can lie between whole units, so the icon's corner is rounded down: a left edge at
    // 109.5 becomes 109.
    pane_.GetPort()->DrawPixmapPair(CPixmapPair::CPixmapPairFromId(id),
                                    box.MovedTo(CDoublePoint::FloorDoublePoint(box.TopLeft())));
}

Rgba RegionOverlay::GetButtonColor() const {
    // The look does not tell which button is under the pointer, so start and cancel light up by
    // the same test.
    return look_.hot && look_.overButton ? Rgba::White() : kRestingGlyphColor;
}

}  // namespace Project

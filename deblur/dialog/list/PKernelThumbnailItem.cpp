/*
 * Draws one cell of the kernel list and answers its presses and tips. GetParts places the zones
 * once for all of them, so what is drawn, what can be pressed and what has a tip coincide. Small
 * predicates on the kernel's state decide which zones count at the moment. The kernel is looked up
 * by index on every call and may be null, whereas the picture is kept until UpdateIcon replaces
 * it. A press goes to the check box first, then to a comparison, and only then to selection, the
 * icons and a drag.
 */
#include "deblur/dialog/list/PKernelThumbnailItem.h"

#include <algorithm>
#include <cmath>

#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/ButtonPress.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/preview/OverlayDrawing.h"
#include "deblur/dialog/preview/OverlayGeometry.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/interaction/CMenu.h"

namespace Project {
namespace {

// The offsets in GetParts are measured on a picture of this side, so the two have to change
// together.
constexpr double kPictureSide = 45;
constexpr int kSmallestEnlargedKernel = 24;  // Which stands for 25.
constexpr CDoublePoint kMenuOffset{4, 0};

constexpr Rgba kFrameColor{0, 70, 240};
constexpr float kSelectedFrameWidth = 2.5f;
constexpr float kHotFrameWidth = 1.5f;

CPixmapPair Image(std::uint16_t id) {
    return CPixmapPair::CPixmapPairFromId(id);
}

bool ShowsWarning(const PKernel& kernel) {
    return kernel.HasKernelImage() && !kernel.IsEstimating() && !kernel.HasValidKernel();
}

bool CanEnlarge(const PKernel& kernel) {
    return kernel.HasKernelImage() && !kernel.IsEstimating() &&
           kernel.GetSettings().kernelSize >= kSmallestEnlargedKernel;
}

// This and CanEnlarge exclude each other, because one needs a kernel image and the other needs its
// absence. That is why the expand and start icons can share the same corner of the picture.
bool AwaitsEstimation(const PKernel& kernel) {
    return !kernel.HasKernelImage() && !kernel.IsEstimating();
}

bool IsCompared(int index) {
    const PPreviewManager* loupe = GetPreviewManager();
    return loupe && loupe->GetLoupeMode() == LoupeMode::kTwoUp &&
           std::ranges::count(loupe->GetComparedKernels(), index) > 0;
}

void DrawProgressBar(HDC dc, const CDoubleRect& bar, float progress) {
    constexpr CDoublePoint kRadii{3, 3};
    // Cut to whole units, so the bar advances in steps: on a bar 32.5 wide, a progress of 0.5
    // gives 16.25 and reaches 16. The outline is drawn last, over the edges of the fill.
    const double reached = bar.left + std::trunc(bar.Width() * progress);
    DrawRoundRect(dc, {bar.left, bar.top - 1, bar.right - 0.5, bar.bottom + 0.25}, kRadii, Filled(Rgba::White()));
    DrawRoundRect(dc, {bar.left, bar.top - 0.7, reached - 1.5, bar.bottom - 0.5}, kRadii, Filled(Rgba::Grey(85)));
    DrawRoundRect(dc, {bar.left, bar.top - 1, bar.right - 0.25, bar.bottom - 0.05}, kRadii,
                  Outlined(Rgba::White(), 0.5f));
}

}  // namespace

// Where the parts of a cell lie, in the list's coordinates.
struct PKernelThumbnailItem::Parts {
    CDoubleRect picture;
    CDoubleRect warning;
    CDoubleRect badge;
    CDoubleRect expand;
    CDoubleRect start;
    CDoubleRect check;
    CDoubleRect progress;
    CDoubleRect frame;
};

PKernelThumbnailItem::PKernelThumbnailItem(PKernelThumbnail& list, const PKernel& kernel)
    : CCellSheetItem(list),
      list_(list),
      picture_(kernel),
      padlockIcon_(Image(15026)),
      startIcon_(Image(16004)),
      expandIcon_(Image(16010)),
      excludedIcon_(Image(16008)),
      acceptedIcon_(Image(16009)),
      checkIcons_{Image(16011), Image(16012), Image(16013), Image(16014)} {}

PKernel* PKernelThumbnailItem::GetKernel() const {
    return Collection().GetKernel(GetIndex());
}

CDoubleRect PKernelThumbnailItem::GetCellRect() const {
    return list_.GetCellPlace(GetIndex()).rect;
}

// On whole units, so that the picture sits evenly in its frame.
CDoubleRect PKernelThumbnailItem::GetIconRect() const {
    const CDoubleRect cell = GetCellRect();
    // In a cell 60 wide and 80 high at the origin, the corner comes to (8.5, 9.5) and is rounded
    // to (9, 10). The picture sits above the middle, which leaves room for the check box below it.
    const CDoublePoint corner(std::round(cell.Center().x + 1 - kPictureSide / 2),
                              std::round(cell.top + 0.4 * cell.Height() - kPictureSide / 2));
    return CDoubleRect::FromOriginAndSize(corner, {kPictureSide, kPictureSide});
}

PKernelThumbnailItem::Parts PKernelThumbnailItem::GetParts() const {
    const CDoubleRect picture = GetIconRect();
    // The zones are written relative to the picture's corner. With that at (9, 10), the badge {28,
    // 3, 44, 19} lands on {37, 13, 53, 29}. The check box starts at 52 and so lies wholly below
    // the picture, which Click has to allow for.
    const auto place = [&picture](const CDoubleRect& fromCorner) { return fromCorner + picture.TopLeft(); };
    return {.picture = picture,
            .warning = place({1, 26, 23, 44}),
            .badge = place({28, 3, 44, 19}),
            .expand = place({25, 29, 45, 42}),
            .start = place({29, 29, 41, 41}),
            .check = place({15, 52, 30, 67}),
            .progress = place({6.25, 33.162, 38.75, 38.162}),
            .frame = place({-3, -3, 47, 47})};
}

void PKernelThumbnailItem::UpdateIcon() {
    if (const PKernel* kernel = GetKernel()) {
        picture_ = KernelPicture(*kernel);
        Invalidate(/*redraw=*/false);
    }
}

void PKernelThumbnailItem::StartEstimation() {
    // The cast gives null both for an item without a kernel and for a kernel of another type, and
    // nothing happens then.
    if (auto* kernel = dynamic_cast<PEstimatedKernel*>(GetKernel())) {
        kernel->StartEstimation(EstimationMode::kBackground);
        if (PDialog* dialog = GetDialog()) {
            dialog->Invalidate();
        }
    }
}

void PKernelThumbnailItem::CancelEstimation() {
    if (auto* kernel = dynamic_cast<PEstimatedKernel*>(GetKernel())) {
        kernel->StopAndRevert();
        // Only after the revert, or the picture would show the state that was just given up. The
        // tip is renewed as well, since the zones that have one depend on the kernel's state.
        UpdateIcon();
        if (PDialog* dialog = GetDialog()) {
            dialog->RefreshAndInvalidate();
        }
        list_.RefreshTip();
    }
}

void PKernelThumbnailItem::Draw(const CellPlace& cell, SheetDrawing& drawing) {
    const PKernel* kernel = GetKernel();
    if (!kernel) {
        return;
    }
    // With the spacing, because a cell's edges need not lie on whole pixels.
    const CRegion area = CRegion(cell.frame) & drawing.remaining;
    drawing.port.FillRegion(area, GetDrawTools()->GetWorkspacePaint());
    // Taking the cell out of the remaining region keeps later painting that is clipped to it from
    // covering the cell. Without a kernel the region is left as it was.
    drawing.remaining = drawing.remaining - area;

    const Parts parts = GetParts();
    DrawIcon(drawing.port, parts, *kernel);
    DrawStateIcons(drawing.port, parts, *kernel);
    DrawSelectionFrame(drawing.port, parts);
}

void PKernelThumbnailItem::DrawIcon(CSystemPort& port, const Parts& parts, const PKernel& kernel) const {
    picture_.Draw(port, parts.picture);
    if (ShowsWarning(kernel)) {
        port.DrawPixmapPair(kernel.GetSettings().acceptUnvalidated ? acceptedIcon_ : excludedIcon_, parts.warning);
    }
    if (kernel.GetKernelType() != KernelType::kEstimated) {
        port.DrawPixmapPair(padlockIcon_, parts.badge);
    }
}

void PKernelThumbnailItem::DrawStateIcons(CSystemPort& port, const Parts& parts, const PKernel& kernel) const {
    // Pressed counts 2 and active counts 1: an active kernel whose box is held down gets icon 3,
    // an inactive one at rest gets icon 0.
    port.DrawPixmapPair(checkIcons_[(checkPressed_ ? 2 : 0) + (Collection().IsActive(&kernel) ? 1 : 0)], parts.check);

    const auto* estimated = dynamic_cast<const PEstimatedKernel*>(&kernel);
    if (estimated && estimated->IsEstimating()) {
        DrawProgressBar(port.GetHDC(), parts.progress, estimated->GetEstimationProgress());
        // While an estimation runs, its bar replaces the expand and start icons.
        return;
    }
    // A cell is also hot while the pointer is over its region in the preview.
    const int index = GetIndex();
    const std::optional<CPointerEvent> pointer = list_.FindPointer();
    // Being hot is not enough: the cell must also be the selected one, with the pointer on the
    // picture itself.
    if (index != list_.GetHotCell() || index != list_.GetSelectedIndex() || !pointer ||
        !Touches(parts.picture, pointer->position)) {
        return;
    }
    if (CanEnlarge(kernel)) {
        port.DrawPixmapPair(expandIcon_, parts.expand);
    } else if (AwaitsEstimation(kernel)) {
        port.DrawPixmapPair(startIcon_, parts.start);
    }
}

void PKernelThumbnailItem::DrawSelectionFrame(CSystemPort& port, const Parts& parts) const {
    // A selected cell gets the wide frame even when it is also hot or compared; the other two
    // cases share the narrow one.
    if (IsSelected() || GetIndex() == list_.GetHotCell() || IsCompared(GetIndex())) {
        DrawRect(port.GetHDC(), parts.frame,
                 Outlined(kFrameColor, IsSelected() ? kSelectedFrameWidth : kHotFrameWidth));
    }
}

std::optional<std::int32_t> PKernelThumbnailItem::HitTestPart(const CellHit& hit) {
    // The hit's offset is measured from the cell's corner, so that corner is added to compare it
    // with the picture's rectangle. Only the picture counts as a part; the check box below it does
    // not.
    return Touches(GetIconRect(), GetCellRect().TopLeft() + hit.offset) ? std::optional(0) : std::nullopt;
}

void PKernelThumbnailItem::Click(const CMouseEvent& event, const CellHit& hit) {
    const PKernel* kernel = GetKernel();
    if (!kernel) {
        return;
    }
    const Parts parts = GetParts();
    // This comes before the picture test, which would turn the check box away. It also returns
    // before the base class sees the press.
    if (Touches(parts.check, event.position)) {
        TrackCheckBox(event, parts.check);
        return;
    }
    if (!Touches(parts.picture, event.position)) {
        return;
    }
    const int active = Collection().GetActiveIndex();
    // A command press compares only when another kernel is active. With none active, or on the
    // active one itself, it goes on as an ordinary press.
    if (event.modifiers.HasCommand() && active != kNoKernel && active != hit.index) {
        GetPreviewManager()->CompareKernels(active, hit.index);
        return;
    }
    CCellSheetItem::Click(event, hit);
    if (!ClickIcon(event.position, parts, *kernel)) {
        list_.DragKernel(event, hit.index);
        // DragKernel returns when the drag is over, and a drop may have moved the kernel by then,
        // so the selected index is asked for again.
        list_.ScrollCellIntoView(list_.GetSelectedIndex());
    }
}

bool PKernelThumbnailItem::ClickIcon(CDoublePoint point, const Parts& parts, const PKernel& kernel) {
    // Each zone counts only while the kernel's state gives it an icon. Otherwise the same spot is
    // plain picture, and the false answer lets Click start a drag there.
    if (Touches(parts.warning, point) && ShowsWarning(kernel)) {
        list_.TogglePoorKernelAccepted(GetIndex());
    } else if (Touches(parts.expand, point) && CanEnlarge(kernel)) {
        list_.ShowKernelWindow(GetIndex());
    } else if (Touches(parts.start, point) && AwaitsEstimation(kernel)) {
        StartEstimation();
    } else {
        return false;
    }
    return true;
}

void PKernelThumbnailItem::TrackCheckBox(const CMouseEvent& press, const CDoubleRect& box) {
    {
        // The inner block ends the pressed state before the last Invalidate; without it that
        // redraw would still show the box held down. The toggle itself happens while the box is
        // pressed.
        const ScopedValue pressed(checkPressed_, true);
        Invalidate(/*redraw=*/true);
        if (TrackButtonPress(list_, press, box)) {
            list_.ToggleKernelActive(press, GetIndex());
        }
    }
    Invalidate(/*redraw=*/true);
}

void PKernelThumbnailItem::RightClick(const CMouseEvent& event, const CellHit& hit) {
    if (!Touches(GetCellRect(), event.position)) {
        return;
    }
    list_.SelectKernel(hit.index);
    // With no cell hot, the expand or start icon leaves the picture before the menu opens.
    list_.SetHotCell(kNoCell, 0, /*redraw=*/true);
    const CMouseEvent onScreen = EventAt(event, list_.LocalToScreen(event.position) + kMenuOffset);
    GetDialog()->GetContextualMenu()->PopUp(&list_, onScreen, 0, 0.5);
}

std::optional<PreviewTip> PKernelThumbnailItem::GetTipAt(CDoublePoint point) const {
    const PKernel* kernel = GetKernel();
    if (!kernel) {
        return std::nullopt;
    }
    const Parts parts = GetParts();
    // The tests for the expand and warning icons are those of ClickIcon, so an icon has a tip just
    // when it answers a press. Each tip carries the zone it belongs to.
    if (Touches(parts.check, point)) {
        return PreviewTip(
            "$$$/Deblur/ThumbnailTip/CheckKernel=Activate/deactivate Duve Vozer",
            "$$$/Deblur/Help/CheckKernel=Turn on/off the results of the Duve Vozer. Duve Vozers turned off will "
            "not affect the Preview or final image.",
            parts.check);
    }
    if (Touches(parts.expand, point) && CanEnlarge(*kernel)) {
        return PreviewTip("$$$/Deblur/ThumbnailTip/ShowKernelWindow=Expand Duve Vozer Icon",
                          "$$$/Deblur/Help/ShowKernelWindow=View an enlarged icon for the Duve Vozer.", parts.expand);
    }
    if (Touches(parts.warning, point) && ShowsWarning(*kernel)) {
        return MakePoorKernelTip(*kernel, parts.warning);
    }
    return std::nullopt;
}

}  // namespace Project

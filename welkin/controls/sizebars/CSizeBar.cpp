/*
 * Moves a bar between two views, refits them to it and draws it. Neighbours are looked up when an
 * operation starts and handed down, and SetPosition() and ToggleSnap() both end in MoveBetween().
 * A drag and a toggle share the snapped flag and the stored distance, so a neighbour dragged shut
 * can be opened again by a double click. Drawing uses either the icons or a built-in look shaded
 * by the process's scale hint.
 */
#include "welkin/controls/sizebars/CSizeBar.h"

#include <limits>

#include "welkin/controls/sizebars/CSizeBarTracker.h"
#include "welkin/controls/sliders/SliderSizes.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/views/core/CFrameGraphic.h"
#include "welkin/views/interaction/StandardCursors.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {
namespace {

constexpr double kGlideSeconds = 0.1;
constexpr Span kGripExtent{-5.0, 6.0};  // From the middle of the bar's length.

// Scales each 8-bit channel by itself. The clamp keeps a channel from spilling into the next one:
// 200 at a factor of 1.5 gives 255, not 300.
CPaintState MakeShadedPaint(CColor color, double factor) {
    CColor shaded = 0;
    for (const int shift : {16, 8, 0}) {
        shaded |= static_cast<CColor>(std::clamp((color >> shift & 0xFF) * factor, 0.0, 255.0)) << shift;
    }
    return CPaintState(shaded);
}

}  // namespace

// A missing neighbour sets no limit. With 120 on the left and nothing on the right, the room is
// -120 to the largest double.
Span SizeBarNeighbours::GetRoom(SliderAxis axis) const {
    const auto sizeOf = [axis](const CView* view) {
        return view != nullptr ? std::max(axis.Along(view->GetBounds()).Length(), 0.0)
                               : std::numeric_limits<double>::max();
    };
    return {-sizeOf(left), sizeOf(right)};
}

// --- Position --------------------------------------------------------------------------------------------------------

SizeBarNeighbours CSizeBar::FindNeighbours() const {
    const auto find = [window = GetWindow()](CObjID id) {
        return window != nullptr && id ? window->FindChildViewByID(id) : nullptr;
    };
    return {find(setup_.left.id), find(setup_.right.id)};
}

void CSizeBar::SetPosition(double position) {
    if (const SizeBarNeighbours neighbours = FindNeighbours(); neighbours.HasBoth()) {
        MoveBetween(neighbours, position);
    }
}

void CSizeBar::MoveBetween(const SizeBarNeighbours& neighbours, double position) {
    const SliderAxis axis = GetAxis();
    // The bar goes first, since the neighbours are fitted to its new edges. With the bar at 100 to
    // 107 between views at 0 to 100 and 107 to 300, position 50 gives 0 to 50, 50 to 57 and 57 to
    // 300. Frames are combined without conversion, so all three must share one coordinate system.
    SetFrame(GetFrame() + axis.MakePoint(position - GetPosition(), 0.0));
    const Span bar = axis.Along(GetFrame());
    if (neighbours.left != nullptr) {
        const CDoubleRect frame = neighbours.left->GetFrame();
        SetNeighbourFrame(neighbours.left, axis.MakeRect({axis.Along(frame).low, bar.low}, axis.Across(frame)));
    }
    if (neighbours.right != nullptr) {
        const CDoubleRect frame = neighbours.right->GetFrame();
        SetNeighbourFrame(neighbours.right, axis.MakeRect({bar.high, axis.Along(frame).high}, axis.Across(frame)));
    }
}

void CSizeBar::SetNeighbourFrame(CView* view, const CDoubleRect& frame) {
    if (view == nullptr) {
        return;
    }
    // Hiding comes before the empty frame and showing after the real one, so the view is not seen
    // at a size it is about to lose. A frame with content shows the view even if other code had
    // hidden it.
    if (frame.IsEmpty()) {
        view->Hide();
        view->SetFrame(frame);
    } else {
        view->SetFrame(frame);
        view->Show();
    }
}

// --- Snapping --------------------------------------------------------------------------------------------------------

double CSizeBar::MeasureSnapGap(const SizeBarNeighbours& neighbours) const {
    if (setup_.snap == kSizeBar_SnapNone || !neighbours.HasBoth()) {
        return 0.0;
    }
    const SliderAxis axis = GetAxis();
    const Span bar = axis.Along(GetFrame());
    // A bar at 200 whose left neighbour starts at 40 has a gap of 160. Zero means the neighbour is
    // shut.
    return setup_.snap == kSizeBar_SnapLeft ? bar.low - axis.Along(neighbours.left->GetFrame()).low
                                            : axis.Along(neighbours.right->GetFrame()).high - bar.high;
}

void CSizeBar::ToggleSnap() {
    const SizeBarNeighbours neighbours = FindNeighbours();
    if (setup_.snap == kSizeBar_SnapNone || !neighbours.HasBoth()) {
        return;
    }
    snapped_ = !snapped_;
    if (snapped_) {
        // Measured before the bar moves, as the gap is gone afterwards.
        snapDistance_ = MeasureSnapGap(neighbours);
    }
    // Shutting the left neighbour and reopening the right one both move the bar back, so they take
    // the minus sign. The other two cases move it forward.
    double distance = snapped_ == (setup_.snap == kSizeBar_SnapLeft) ? -snapDistance_ : snapDistance_;
    if (!snapped_) {
        // The window may have shrunk meanwhile.
        const Span room = neighbours.GetRoom(GetAxis());
        // If 200 was stored but the view that has to give way is now only 150 long, the bar moves
        // 150.
        distance = std::clamp(distance, room.low, room.high);
    }
    if (distance == 0.0) {
        return;
    }
    // Taken before the glide, which changes GetPosition().
    const double destination = GetPosition() + distance;
    if (IsAnimated() && IsVisible()) {
        Glide(neighbours, distance);
    }
    // The glide steps towards a whole distance and need not reach its end, so this sets the exact
    // position.
    MoveBetween(neighbours, destination);
}

void CSizeBar::Glide(const SizeBarNeighbours& neighbours, double distance) {
    const double origin = GetPosition();
    const double start = GetTickSeconds();
    // Progress follows the clock, so slow painting means fewer and larger steps, not a longer
    // glide.
    for (double t = 0.0; t < 1.0; t = (GetTickSeconds() - start) / kGlideSeconds) {
        const double step = EaseBetween(0, static_cast<std::int32_t>(std::abs(distance)), t);
        MoveBetween(neighbours, origin + std::copysign(step, distance));
        // Paints each step at once, since the loop does not return to the message loop. There is a
        // window here: ToggleSnap() requires both neighbours, and they are found through it.
        GetWindow()->Update();
    }
}

// --- Mouse -----------------------------------------------------------------------------------------------------------

std::unique_ptr<CSizeBarTracker> CSizeBar::CreateTracker() {
    return std::make_unique<CSizeBarTracker>(*this, FindNeighbours());
}

void CSizeBar::LeftMouseDown(const CMouseEvent& event) {
    const SizeBarNeighbours neighbours = FindNeighbours();
    if (!IsOperable() || (neighbours.left == nullptr && neighbours.right == nullptr)) {
        return;
    }
    // Frame and gap must be noted before tracking, which moves the bar.
    const CDoubleRect frameBefore = GetFrame();
    const double gapBefore = MeasureSnapGap(neighbours);
    CreateTracker()->Track(EventAt(event, DeviceToLogical(LocalToScreen(event.position))));

    // A drag that takes the gap from 160 to 0 counts as a snap, and the next toggle gives the 160
    // back. Any other move clears the flag. A press without movement leaves it alone, which a
    // double click relies on, as its first press comes through here.
    if (gapBefore > 0.0 && MeasureSnapGap(neighbours) == 0.0) {
        snapped_ = true;
        snapDistance_ = gapBefore;
    } else if (GetFrame() != frameBefore) {
        snapped_ = false;
    }
}

bool CSizeBar::LeftMultiClick(const CMouseEvent&, std::uint32_t count) {
    const bool toggles = count == 2 && IsOperable();
    if (toggles) {
        ToggleSnap();
    }
    return toggles;
}

void CSizeBar::AdjustCursor(const CPointerEvent&) {
    // The axis is the direction of movement, so a vertical one belongs to a horizontal bar, which
    // divides rows.
    CCursor& split = GetAxis().vertical ? GetRowSplitCursor() : GetColumnSplitCursor();
    (IsOperable() ? split : GetArrowCursor()).Set();
}

void CSizeBar::SetHot(bool hot) {
    hot_ = hot;
    RefreshOwn(false);
}

// --- Drawing ---------------------------------------------------------------------------------------------------------

void CSizeBar::DrawContent(const CDrawArea& area) {
    CSystemPort& port = area.GetPort();
    const double lightness = GetProcess()->GetScaleHint();
    // icon_ alone decides between icons and built-in look; a dark icon without it is not drawn.
    if (icon_.GetWidth() == 0) {
        DrawBuiltInLook(port, lightness);
        return;
    }
    const CStateIconSet& icon = lightness < kDarkInterfaceBelow ? darkIcon_ : icon_;
    port.FillRect(GetContentRect(), GetParent()->GetBackgroundPaint().paint);
    port.DrawPixmapPairAt(hot_ ? icon.GetRolloverPixmap() : icon.GetNormalPixmap(),
                          GetContentRect().TopLeft() + iconOffset_, 0.0, 0.0);
}

void CSizeBar::DrawBuiltInLook(CSystemPort& port, double lightness) const {
    const CColor lineColor = GetDrawTools()->GetThemeColor57();
    const SliderAxis axis = GetAxis();
    const Span thickness = axis.Along(GetContentRect());
    const Span length = axis.Across(GetContentRect());
    // `at` lies along the movement, so the lines run lengthwise on the bar and are one unit thick.
    const auto drawLine = [&](double at, Span extent, const CPaintState& paint) {
        port.FillRect(axis.MakeRect({at, at + 1}, extent), paint);
    };

    port.FillRect(axis.MakeRect({thickness.low + 1, thickness.high - 1}, length),
                  MakeShadedPaint(GetDrawTools()->GetWindowColor(), lightness));
    const CPaintState edge = MakeShadedPaint(lineColor, lightness);
    drawLine(thickness.low, length, edge);
    drawLine(thickness.high - 1, length, edge);
    if (IsEnabled()) {
        const CPaintState grip =
            MakeShadedPaint(lineColor, lightness < kDarkInterfaceBelow ? 1 - lightness : lightness);
        // The extent is 11 units: on a bar 100 long, it runs from 45 to 56.
        drawLine(thickness.Middle() - 1, kGripExtent.MovedBy(length.Middle()), grip);
        drawLine(thickness.Middle() + 1, kGripExtent.MovedBy(length.Middle()), grip);
    }
}

}  // namespace Welkin

// How a view's frame, bounds, content and image rectangles move together, and how children follow their binding.
#include <limits>

#include "welkin/views/core/CPane.h"
#include "welkin/views/core/RectEdges.h"
#include "welkin/views/core/ViewAxis.h"

namespace Welkin {

namespace {

// How a view's edges move when its container's move by `delta`.
Span FollowEdges(const ViewAxis& axis, std::uint32_t binding, Span delta) {
    const bool low = (binding & axis.bindLow) != 0;
    const bool high = (binding & axis.bindHigh) != 0;
    if ((binding & axis.sizeable) == 0) {
        const double shift = low ? delta.low : (high ? delta.high : 0.0);
        return {shift, shift};
    }
    if (low) {
        return {delta.low, 0.0};
    }
    return {high ? 0.0 : delta.low, delta.high};
}

// Where a view lies that is bound to its container's centre line: before it, after it or across it. A sizeable one
// grows as the halves of the container that it lies in.
Span FollowCenter(const ViewAxis& axis, std::uint32_t binding, double length, Span container, Span delta) {
    const double middle = container.Middle();
    const double halfGrowth = (binding & axis.sizeable) != 0 ? delta.Length() / 2 : 0.0;
    if ((binding & axis.bindLow) != 0) {
        return {middle - (length + halfGrowth), middle};
    }
    if ((binding & axis.bindHigh) != 0) {
        return {middle, middle + length + halfGrowth};
    }
    return Span::Around(middle, length + 2 * halfGrowth);
}

Span ResizeBounds(const ViewAxis& axis, std::uint32_t binding, Span bounds, Span delta) {
    if ((binding & axis.pinHigh) == 0) {
        return {bounds.low, bounds.high + delta.Length()};
    }
    if ((binding & axis.pinLow) == 0) {
        return {bounds.low - delta.Length(), bounds.high};
    }
    return {bounds.low + delta.low, bounds.high + delta.high};
}

// The content, padded to at least the length of the view.
Span ImageAround(const ViewAxis& axis, std::uint32_t binding, Span content, double length) {
    if (content.Length() >= length) {
        return content;
    }
    if ((binding & axis.limitLow) != 0) {
        return {content.low, content.low + length};
    }
    if ((binding & axis.limitHigh) != 0) {
        return {content.high - length, content.high};
    }
    return Span::Around(content.Middle(), length);
}

double ShiftInto(Span bounds, Span image) {
    if (image.low > bounds.low) {
        return image.low - bounds.low;
    }
    return bounds.high > image.high ? image.high - bounds.high : 0.0;
}

}  // namespace

CDoubleRect CView::GetFrame() const {
    return bounds_.MovedTo(location_);
}

bool CView::IsOutsideBounds(CDoublePoint point) const {
    return point.x < bounds_.left || point.x > bounds_.right - 1 || point.y < bounds_.top ||
           point.y > bounds_.bottom - 1;
}

CDoublePoint CView::GetMaximumSize() const {
    return {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
}

void CView::SetFrame(const CDoubleRect& frame) {
    OffsetFrame(SubtractEdges(frame, GetFrame()));
}

void CView::SetSize(double width, double height) {
    OffsetFrame({0.0, 0.0, width - GetWidth(), height - GetHeight()});
}

void CView::OffsetFrame(const CDoubleRect& delta) {
    if (delta == CDoubleRect()) {
        return;
    }
    InvalidateIfVisible();
    ChangeFrame(delta);
    InvalidateIfVisible();
}

void CView::SwapFrames(CView& a, CView& b) {
    const CDoubleRect frameOfA = a.GetFrame();
    const CDoubleRect frameOfB = b.GetFrame();
    a.SetFrame(frameOfB);
    b.SetFrame(frameOfA);
}

void CView::ChangeFrame(const CDoubleRect& delta) {
    location_ += delta.TopLeft();
    ResizeBy(delta);
}

void CView::ParentResized(const CDoubleRect& delta) {
    CDoubleRect change;
    for (const ViewAxis& axis : kViewAxes) {
        if ((binding_ & axis.center) == 0) {
            axis.Set(change, FollowEdges(axis, binding_, axis.Of(delta)));
            continue;
        }
        const Span from = axis.Of(GetFrame());
        const Span to = FollowCenter(axis, binding_, from.Length(), axis.Of(GetContainerRect()), axis.Of(delta));
        axis.Set(change, {to.low - from.low, to.high - from.high});
    }
    ChangeFrame(change);
}

void CView::ResizeBy(const CDoubleRect& delta) {
    const CDoubleRect previousContent = contentRect_;
    if ((binding_ & kBind_PortCoordinates) != 0) {
        const CView* parent = GetParent();
        const CDoublePoint corner = parent != nullptr ? location_ + parent->GetPortOrigin() : location_;
        bounds_ = CDoubleRect::FromOriginAndSize(corner, bounds_.Size() + delta.Size());
    } else {
        for (const ViewAxis& axis : kViewAxes) {
            axis.Set(bounds_, ResizeBounds(axis, binding_, axis.Of(bounds_), axis.Of(delta)));
        }
    }
    RecomputeContentRect();
    PropagateContentChange(previousContent);
}

void CView::NotifyChildrenResized(const CDoubleRect& delta) {
    ForEachChild([&delta](CView& child) { child.ParentResized(delta); });
}

void CView::PropagateContentChange(const CDoubleRect& previousContent) {
    NotifyChildrenResized(SubtractEdges(contentRect_, previousContent));
}

void CView::RecomputeContentRect() {
    CDoublePoint shift;
    for (const ViewAxis& axis : kViewAxes) {
        const Span bounds = axis.Of(bounds_);
        if ((binding_ & axis.scrollable) == 0) {
            axis.Set(contentRect_, bounds);
        }
        const Span image = ImageAround(axis, binding_, axis.Of(contentRect_), bounds.Length());
        axis.Set(imageRect_, image);
        shift.*axis.coordinate = ShiftInto(bounds, image);
    }
    ShiftView(shift);
}

// Moves the bounds over the image, or with big coordinates the image under the bounds.
void CView::ShiftView(CDoublePoint delta) {
    if (ScrollsBounds()) {
        bounds_ += delta;
    } else {
        imageRect_ -= delta;
        contentRect_ -= delta;
    }
}

void CView::SetContentRect(const CDoubleRect& rect, bool invalidate) {
    CDoublePoint position = bounds_.TopLeft();
    if (UsesBigCoordinates()) {
        position += rect.TopLeft() - contentRect_.TopLeft();
    }
    SetContentRectAndPosition(rect, {.position = position}, invalidate);
}

void CView::SetContentRectAndPosition(const CDoubleRect& rect, const ContentAnchor& anchor, bool invalidate) {
    const CDoubleRect previousContent = contentRect_;
    if (invalidate && IsVisible()) {
        InvalidateVisible();
    }
    for (const ViewAxis& axis : kViewAxes) {
        if ((binding_ & axis.scrollable) == 0) {
            continue;
        }
        const Span bounds = axis.Of(bounds_);
        const double start = anchor.position.*axis.coordinate - bounds.Length() * anchor.fraction.*axis.coordinate;
        if (ScrollsBounds()) {
            axis.Set(contentRect_, axis.Of(rect));
            axis.Set(bounds_, {start, start + bounds.Length()});
        } else {
            axis.Set(contentRect_, axis.Of(rect).MovedBy(bounds.low - start));
        }
    }
    RecomputeContentRect();
    PropagateContentChange(previousContent);
}

}  // namespace Welkin

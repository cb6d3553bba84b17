// The chain by which a view draws itself and its children.
#include <cstdint>
#include <limits>

#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/ports/stSetTemporaryGDIMatrixTransform.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/core/CPane.h"
#include "welkin/views/core/CTracker.h"
#include "welkin/views/core/ViewAxis.h"

namespace Welkin {

namespace {

// The pixels of `pixels` that a part of `bounds` falls on, with one more all round against rounding.
CDoubleRect PixelsAround(const CDoubleRect& part, const CDoubleRect& bounds, const CDoubleRect& pixels) {
    CDoubleRect mapped;
    for (const ViewAxis& axis : kViewAxes) {
        const Span from = axis.Of(bounds);
        const Span to = axis.Of(pixels);
        const double factor = from.Length() != 0.0 ? to.Length() / from.Length() : 0.0;
        const auto map = [&](double edge) { return RoundToDevice((edge - from.low) * factor + to.low); };
        axis.Set(mapped, {map(axis.Of(part).low), map(axis.Of(part).high)});
    }
    return mapped.InsetBy(-1, -1).Intersection(pixels);
}

// The buffer for the whole view, so that its pixels have the view's own coordinates at any scale. A view too large for
// such a buffer, in pixel coordinates or in memory, draws through a buffer of only the pixels that are copied.
CImage& ViewBuffer(const CDoubleRect& view, const CDoubleRect& copied) {
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kLargest = std::numeric_limits<int32_t>::max();
    if (view.left >= kLowest && view.top >= kLowest && view.right <= kLargest && view.bottom <= kLargest) {
        try {
            return GetDrawTools()->GetViewBufferImage(CIntRect(view));
        } catch (const CSystemError&) {
        }
    }
    return GetDrawTools()->GetViewBufferImage(CIntRect(copied));
}

bool IsAncestorOfTrackedView(const CView& view) {
    const CTracker* tracker = GetCurrentTracker();
    const CView* tracked = tracker != nullptr ? tracker->GetView() : nullptr;
    while (tracked != nullptr) {
        tracked = tracked->GetParent();
        if (tracked == &view) {
            return true;
        }
    }
    return false;
}

// In the parent's coordinates.
CRegion GetCoveredPart(const CPane& child, const CRegion& region) {
    return child.IsVisible() ? child.LocalToParentRegion(child.GetInteriorRegion()) & region : CRegion();
}

}  // namespace

CTracker* CView::GetOwnTracker() const {
    CTracker* tracker = GetCurrentTracker();
    return tracker != nullptr && tracker->GetView() == this ? tracker : nullptr;
}

void CView::Draw(const CDrawArea& area) {
    CTracker* tracker = GetOwnTracker();
    tracker != nullptr ? tracker->Draw(area) : DrawTree(area);
}

void CView::DrawTree(const CDrawArea& area) {
    const auto drawSelf = [this](const CDrawArea& part) { DrawSelf(part); };
    if (DrawsBeneathChildren()) {
        DrawClipped(area, area.GetRegion(), drawSelf);
        ForEachChildFromLast([&](CPane& child) { DrawChild(child, {area, GetCoveredPart(child, area.GetRegion())}); });
        return;
    }
    CRegion rest = area.GetRegion();
    ForEachChild([&](CPane& child) {
        const CDrawArea part(area, GetCoveredPart(child, rest));
        CRegion::Subtract(rest, part.GetRegion(), rest);
        DrawChild(child, part);
    });
    DrawClipped(area, std::move(rest), drawSelf);
}

void CView::DrawChild(CPane& child, const CDrawArea& part) {
    if (part.GetRegion().IsEmpty()) {
        return;
    }
    const CSavedPortState saved(part.GetPort());
    const CDrawArea childArea(part, child.ParentToLocalRegion(part.GetRegion()));
    part.GetPort().SetOriginAndClip(child.GetNegatedPortOrigin(), childArea.GetRegion());
    child.DrawInterior(childArea);
}

bool CView::UsesDrawBuffer() const {
    return HasOption(kView_DrawBuffer) && !DrawsBeneathChildren();
}

void CView::DrawSelf(const CDrawArea& area) {
    // There is only one buffer, and an area of another port is already off screen.
    if (UsesDrawBuffer() && &area.GetPort() == context_) {
        DrawThroughBuffer(area);
    } else if (!DrawsBeneathChildren() || !IsAncestorOfTrackedView(*this)) {
        const stSetTemporaryGDIMatrix scaled(area.GetPort().GetHDC(), GetScaleFactor());
        DrawOwnLayers(area);
    }
}

void CView::DrawOwnLayers(const CDrawArea& area) {
    const ScopedValue drawingPort(port_, &area.GetPort());
    CTracker* tracker = GetOwnTracker();
    tracker != nullptr ? tracker->DrawLayers(area) : DrawLayers(area);
}

void CView::DrawThroughBuffer(const CDrawArea& area) {
    CSystemPort& window = area.GetPort();
    const float scale = window.GetScale();
    const CDoubleRect windowPixels = ScaleRectRounded(LocalToPortRect(bounds_), scale);
    const CDoubleRect bufferPixels = windowPixels.MovedTo(ScaleRectRounded(bounds_, scale).TopLeft());
    const CDoubleRect destination = PixelsAround(area.GetBounds(), bounds_, windowPixels);
    const CDoubleRect source = destination + (bufferPixels.TopLeft() - windowPixels.TopLeft());
    if (destination.IsEmpty()) {
        return;
    }

    CImage& buffer = ViewBuffer(bufferPixels, source);
    {
        const stSetTemporaryGDIMatrix scaled(buffer.GetHDC(), scale);
        const CDrawArea bufferArea(buffer, CRegion(UnscaleRect(source)));
        buffer.SetClip(bufferArea.GetRegion());
        DrawOwnLayers(bufferArea);
    }
    const stSetTemporaryGDIMatrixTransform unscaled(window, 1.0, CDoublePoint());
    window.CopyBits(buffer, source, destination);
}

void CView::DrawLayers(const CDrawArea& area) {
    HasOption(kView_DrawParts) ? DrawParts(area) : DrawContentPart(area);
}

void CView::DrawParts(const CDrawArea& area) {
    const CRegion content = GetContentRegion();
    DrawClipped(area, area.GetRegion() - content, [this](const CDrawArea& part) { DrawTopPart(part); });
    DrawClipped(area, area.GetRegion() & content, [this](const CDrawArea& part) { DrawMiddlePart(part); });
}

void CView::DrawContentPart(const CDrawArea& area) {
    CTracker* tracker = GetOwnTracker();
    tracker != nullptr ? tracker->DrawContent(area) : DrawContent(area);
}

void CView::DrawMiddlePart(const CDrawArea& area) {
    CTracker* tracker = GetOwnTracker();
    tracker != nullptr ? tracker->DrawContentMiddle(area) : DrawContentMiddle(area);
}

void CView::DrawTopPart(const CDrawArea& area) {
    CTracker* tracker = GetOwnTracker();
    tracker != nullptr ? tracker->DrawContentTop(area) : DrawContentTop(area);
}

void CView::DrawContent(const CDrawArea& area) {
    area.GetPort().EraseRegionWithPaint(area.GetRegion(), GetBackgroundPaint().paint);
}

void CView::DrawContentMiddle(const CDrawArea& area) {
    CView::DrawContent(area);
}

void CView::DrawContentTop(const CDrawArea& area) {
    CView::DrawContent(area);
}

void CView::SyncNativeControls() {
    ForEachChild([](CView& child) { child.SyncNativeControls(); });
}

}  // namespace Welkin

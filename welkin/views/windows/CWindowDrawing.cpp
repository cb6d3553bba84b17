// Where the system's paint cycle meets the view tree.
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/CPane.h"
#include "welkin/views/windows/CWindow.h"
#include "welkin/views/windows/NativeWindows.h"

namespace Welkin {

namespace {

// What the system holds invalid of `window`, in the view units of `root`, which is that window or its parent.
CRegion ReadNativeUpdateRegion(HWND window, HWND root, double scale) {
    CRegion region;
    const UniqueRegion pixels(::CreateRectRgn(0, 0, 0, 0));
    // GetUpdateRgn answers ERROR (0) or NULLREGION (1) when there is nothing to read, so only a
    // simple or complex region passes and the result otherwise stays empty. FALSE keeps the query
    // from sending an erase message.
    if (::GetUpdateRgn(window, pixels.Get(), FALSE) > NULLREGION) {
        POINT corner{};
        ::MapWindowPoints(window, root, &corner, 1);
        ::OffsetRgn(pixels.Get(), corner.x, corner.y);
        // The shift to the corner of `root` is made in pixels, so it has to come before the
        // conversion to view units.
        region.FromHRGN(pixels.Get(), scale);
    }
    return region;
}

}  // namespace

ViewBackground CWindow::GetBackgroundPaint() const {
    return {.paint = GetDrawTools()->GetFacePaint()};
}

CRegion CWindow::GetUpdateRegion() const {
    if (!IsVisible()) {
        return {};
    }
    const double scale = GetScaleFactor();
    // Two records are merged: what the context has collected itself and what the system still
    // holds. Reading them validates neither.
    CRegion region = CContext::GetUpdateRegion() | ReadNativeUpdateRegion(handle_, handle_, scale);
    // Only direct children are visited, and their regions arrive already moved into this window's
    // coordinates.
    for (HWND child = ::GetWindow(handle_, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const CRegion invalid = ReadNativeUpdateRegion(child, handle_, scale);
        if (!invalid.IsEmpty() && ::IsWindowVisible(child)) {
            CRegion::Union(region, invalid, region);
        }
    }
    return region;
}

void CWindow::InvalidateRegion(const CRegion& region) {
    CContext::InvalidateRegion(region);
    if (IsVisible() && !region.IsEmpty()) {
        // No RDW_UPDATENOW is given, so this only marks the area, child windows included. The
        // drawing comes with a later paint or Update.
        const UniqueRegion pixels(region.ToHRGN(GetScaleFactor()));
        ::RedrawWindow(handle_, nullptr, pixels.Get(), RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
}

void CWindow::ValidateRegion(const CRegion& region) {
    CContext::ValidateRegion(region);
    if (!IsVisible()) {
        return;
    }
    // Visible system controls are cut out of the region, so the window does not validate the
    // places they cover on their behalf.
    CRegion own = region;
    for (const CView* control : systemControls_) {
        if (control->IsVisible()) {
            CRegion::Subtract(own, CRegion(control->LocalToPortRect(control->GetBounds())), own);
        }
    }
    if (!own.IsEmpty()) {
        const UniqueRegion pixels(own.ToHRGN(GetScaleFactor()));
        ::ValidateRgn(handle_, pixels.Get());
    }
}

void CWindow::DrawTree(const CDrawArea& area) {
    IsSyncRedraw() ? DrawSelf(area) : CView::DrawTree(area);

    // The size box is drawn after everything else, so that it lies on top of whatever the views
    // put in that corner.
    auto* sizeBox = static_cast<CPane*>(FindChildViewByID(kWindowSizeBox, false));
    if (sizeBox != nullptr && sizeBox->IsVisible()) {
        const CSavedPortState saved(area.GetPort());
        area.GetPort().SetOrigin(sizeBox->GetNegatedPortOrigin());
        // The region is given in the window's coordinates and has to be converted to the box's own
        // before it can be cut to the interior.
        DrawClipped(area, sizeBox->ParentToLocalRegion(area.GetRegion()) & sizeBox->GetInteriorRegion(),
                    [sizeBox](const CDrawArea& part) { sizeBox->DrawInterior(part); });
    }
}

// Only collects what is invalid: views draw outside BeginPaint, whose clip would get in the way of their own.
LRESULT CWindow::OnPaint(const NativeMessage&) {
    // This has to be read before BeginPaint, which empties the system's update region.
    CContext::InvalidateRegion(ReadNativeUpdateRegion(handle_, handle_, GetScaleFactor()));
    {
        // The paint rectangle comes in the coordinates of the window's own device context.
        const CSavedPortState saved(GetWindowPort());
        ResetOriginAndClip();
        PAINTSTRUCT paint{};
        // If BeginPaint returns the window's own context, rcPaint is already in that context's
        // units. With another context it is in pixels and has to be unscaled below.
        const bool isOwnContext = ::BeginPaint(handle_, &paint) == dc_;
        const CDoubleRect painted(FromRECT(paint.rcPaint));
        ::EndPaint(handle_, &paint);
        CContext::InvalidateRegion(CRegion(isOwnContext ? painted : UnscaleRect(painted)));
    }
    // The port state has been restored by now, and Update finds both collected areas in the
    // context.
    Update();
    return 0;
}

void CWindow::RepaintAllWindows() {
    for (const HWND handle : ListThreadWindows()) {
        if (CWindow* window = FromHWND(handle)) {
            window->Update();
        } else {
            ::UpdateWindow(handle);
        }
    }
}

}  // namespace Welkin

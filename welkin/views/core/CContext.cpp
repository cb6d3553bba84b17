/*
 * Collects the parts of a window that need drawing and draws them on request. Invalidating adds to
 * one update region, validating subtracts from it, and UpdateRegion draws the share of it that
 * lies in a given region. The region is kept in port coordinates and converted to local ones for
 * drawing, and it is dropped whenever one of these calls finds the context hidden.
 */
#include "welkin/views/core/CContext.h"

#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/runtime/base/CCriticalSection.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

namespace {

// One lock serves all contexts, so UpdateRegion draws for one of them at a time across threads.
CCriticalSection& GetDrawingLock() {
    static CCriticalSection lock;
    return lock;
}

}  // namespace

CContext::CContext(CMessenger* supervisor, const CDoubleRect& frame, std::uint32_t options, CObjID id)
    : CView(supervisor, {.frame = frame, .options = options, .binding = kBind_Sizeable | kBind_PinTopLeft, .id = id}) {
    // As the root, the context is its own port and its own context.
    context_ = this;
    port_ = this;
}

CContext::~CContext() {
    // The subclass that supplied the window is gone, so the panes must not try to redraw as they leave.
    SetParentVisible(false);
    // The panes go while the update region still exists; it is destroyed once this body ends.
    DeleteChildren();
}

CRegion CContext::GetUpdateRegion() const {
    return IsVisible() ? updateRegion_ : CRegion();
}

void CContext::InvalidateRegion(const CRegion& region) {
    updateRegion_ = IsVisible() ? updateRegion_ | region : CRegion();
}

void CContext::ValidateRegion(const CRegion& region) {
    updateRegion_ = IsVisible() ? updateRegion_ - region : CRegion();
}

void CContext::UpdateRegion(const CRegion& region) {
    const CriticalSectionLock lock(GetDrawingLock());
    if (!IsVisible()) {
        updateRegion_.MakeEmpty();
        return;
    }
    const CRegion invalid = GetUpdateRegion() & region;
    if (!invalid.IsEmpty()) {
        // Validated before drawing, because doing it afterwards would also erase what Draw
        // invalidates. With 0 to 100 invalid and 50 to 200 asked for, 50 to 100 is drawn and 0 to
        // 50 stays pending.
        ValidateRegion(invalid);
        RefreshArea(PortToLocalRegion(invalid), true, [this](const CDrawArea& area) { Draw(area); });
    }
}

void CContext::FocusAndClip() const {
    FocusPort();
    ClipToVisible();
}

void CContext::CaptureMouse() {
    ::SetCapture(GetHWND());
}

void CContext::ReleaseMouse() {
    ::ReleaseCapture();
}

CView* CContext::FindViewAtPixel(CDoublePoint screenPoint) {
    // The point is in screen pixels, so the size of the bounds is scaled before the two are
    // compared.
    const CDoubleRect client(ScaleRectSizeToInt(GetScreenBounds(), GetScaleFactor()));
    return client.Contains(screenPoint) ? FindViewAt(ScreenToLocal(screenPoint)) : nullptr;
}

CRegion CContext::GetVisibleRegion() const {
    return PortToLocalRegion(CWindowPort::GetVisibleRegion()) & GetBoundsRegion();
}

CDoubleRect CContext::GetContainerRect() const {
    return GetLocalBounds();
}

float CContext::GetScaleFactor() const {
    if (GetHDC() != nullptr) {
        return GetScale();
    }
    return GetHWND() != nullptr ? static_cast<float>(GetSDKWrapper().GetScaleForWindow(GetHWND())) : 1.0F;
}

void CContext::Update(bool now) {
    now ? UpdateVisible() : InvalidateVisible();
}

void CContext::UpdateVisible() {
    CView::UpdateVisible();
    // Emptied after the base call, so unlike in UpdateRegion, anything invalidated during that
    // call is dropped too.
    updateRegion_.MakeEmpty();
}

void CContext::ResetState() {
    updateRegion_.MakeEmpty();
    CView::ResetState();
}

}  // namespace Welkin

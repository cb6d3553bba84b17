#include "welkin/controls/native/CSystemControl.h"

#include <string>

#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/process/CReporter.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/panes/RectGeometry.h"
#include "welkin/views/panes/WithOptions.h"

namespace Welkin {

namespace {

ViewSetup ToPaneSetup(ViewSetup setup, const CDoubleRect& margins) {
    setup.frame = OutsetBySides(setup.frame, margins);
    setup.options |= kView_InvalidOnActivate;
    setup.binding |= kBind_PortCoordinates;
    return setup;
}

}  // namespace

ViewSetup AsTabStop(ViewSetup setup) {
    return WithOptions(setup, kView_Target | kView_Bullseye | kView_TabStop, kView_DrawBuffer);
}

CSystemControl::CSystemControl(CView* parent, UlxGeneratorContext& context, const CDoubleRect& margins)
    : CSystemControl(parent, context, ReadViewSetup(parent, context), ReadControlFont(context), margins) {}

CSystemControl::CSystemControl(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup,
                               const CFontState& font, const CDoubleRect& margins)
    : CNativePane(parent, context, ToPaneSetup(setup, margins)), margins_(margins), font_(font) {}

CSystemControl::CSystemControl(CView* parent, const ViewSetup& setup, const CFontState& font,
                               const CDoubleRect& margins)
    : CNativePane(parent, ToPaneSetup(setup, margins)), margins_(margins), font_(font) {}

void CSystemControl::CreateControlWindow(const NativeWindowSetup& setup) {
    CreateChildWindow(setup, EWindowObjectKind::kControl);
    SubclassNativeWindow();
}

void CSystemControl::SubclassNativeWindow() {
    if (GetNativeHandle() != nullptr) {
        InstallWindowProc(ControlWindowProc);
        SendFont();
    }
}

void CSystemControl::SendFont() {
    if (GetNativeHandle() == nullptr) {
        return;
    }
    const float scale = GetScaleFactor();
    UniqueFont font = CopyFontHandle(font_.GetHFONT(scale > kLargestUnscaledFactor ? scale : 1.0));
    SendNativeMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    nativeFont_ = std::move(font);
}

void CSystemControl::SetFont(const CFontState& font) {
    font_ = font;
    SendFont();
    RefreshOwn(false);
}

void CSystemControl::UpdateScale() {
    CNativePane::UpdateScale();
    SetFont(CFontState(font_));
}

CUtf8String CSystemControl::GetText() const {
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(SendNativeMessage(WM_GETTEXTLENGTH), 0)), L'\0');
    const LRESULT copied = SendNativeMessage(WM_GETTEXT, text.size() + 1, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
    return CUtf8String::FromWString(text);
}

void CSystemControl::SetText(const CUtf8String& text) {
    SetNativeText(Localized(text));
    RefreshOwn(false);
}

void CSystemControl::SetNativeText(const CUtf8String& text) const {
    SendNativeMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.ToWString().c_str()));
}

CDoubleRect CSystemControl::GetFrame() const {
    return InsetBySides(CView::GetFrame(), margins_);
}

CDoubleRect CSystemControl::GetNativeRect() const {
    return InsetBySides(InsetBySides(GetContentRect(), margins_), GetNativeInsets());
}

CDoubleRect CSystemControl::GetNativeWindowRect() const {
    RECT pixels{};
    ::GetWindowRect(GetNativeHandle(), &pixels);
    return CDoubleRect(FromRECT(pixels)) / GetScaleFactor();
}

void CSystemControl::ResizeBy(const CDoubleRect& delta) {
    CNativePane::ResizeBy(delta);
    if (GetNativeHandle() == nullptr) {
        return;
    }
    // Hiding it has the parent redraw the place that it leaves, but would cost it the focus.
    if (!IsCurrentTarget()) {
        ShowNativeWindow(false);
    }
    MoveNativeWindow(GetNativeRect(), false);
    UpdateClipRegion();
}

void CSystemControl::UpdateClipRegion() {
    if (GetNativeHandle() == nullptr || !IsVisible()) {
        return;
    }
    const CRegion visible = GetVisibleRegion();
    if (visible.IsEmpty()) {
        ::SetWindowRgn(GetNativeHandle(), nullptr, FALSE);
    } else {
        // Rounded in the port, as the window's own place is.
        const CIntPoint corner = FromRECT(ToNativePixels(LocalToPortRect(GetNativeRect()))).TopLeft();
        SetNativeClip(ToRECT(FromRECT(ToNativePixels(LocalToPortRect(visible.GetBoundsRect()))) - corner));
    }
    ShowNativeWindow(!visible.IsEmpty());
}

void CSystemControl::DidShow() {
    CNativePane::DidShow();
    if (GetNativeHandle() != nullptr) {
        ResizeBy({});
    }
}

void CSystemControl::DrawContent(const CDrawArea& area) {
    GetNativeHandle() != nullptr ? RepaintNativeWindow() : CNativePane::DrawContent(area);
}

void CSystemControl::RepaintNativeWindow() const {
    if (const HWND handle = GetNativeHandle()) {
        ::InvalidateRect(handle, nullptr, FALSE);
        ::UpdateWindow(handle);
    }
}

void CSystemControl::PaintFace(HDC dc, const FacePainter& draw) {
    RECT client{};
    ::GetClientRect(GetNativeHandle(), &client);
    const CIntRect pixels = FromRECT(client);
    if (pixels.IsEmpty()) {
        return;
    }
    CImage& buffer = GetDrawTools()->GetViewBufferImage(pixels);
    buffer.FillRect(CDoubleRect(pixels), GetBackgroundPaint().paint);
    {
        const stSetTemporaryGDIMatrix scaled(buffer.GetHDC(), GetScaleFactor());
        const CDoubleRect face = CDoubleRect(pixels) / GetScaleFactor();
        const CDrawArea behind(buffer, CRegion(face + GetNativeRect().TopLeft()));
        buffer.SetOriginAndClip(GetNativeRect().TopLeft(), behind.GetRegion());
        DrawParentBehind(behind);
        buffer.SetOriginAndClip({}, CRegion(face));
        draw(buffer, face);
    }
    const stSetTemporaryGDIMatrix unscaled(buffer.GetHDC(), 1.0);
    ::BitBlt(dc, 0, 0, pixels.Width(), pixels.Height(), buffer.GetHDC(), 0, 0, SRCCOPY);
}

void CSystemControl::PaintFaceOnPaint(const FacePainter& draw) {
    const HWND handle = GetNativeHandle();
    PAINTSTRUCT paint{};
    if (const HDC dc = ::BeginPaint(handle, &paint)) {
        const ScopeExit endPaint([&] { ::EndPaint(handle, &paint); });
        PaintFace(dc, draw);
    }
}

LRESULT CSystemControl::OfferMouse(const NativeMessage& message, void (CView::*hook)(const CMouseEvent&)) {
    if (!MayTakeMouse()) {
        return 0;
    }
    (this->*hook)(CMouseEvent());
    return CallNativeProc(message);
}

LRESULT CSystemControl::HandleLeftButtonDown(const NativeMessage& message) {
    return OfferMouse(message, &CView::LeftMouseDown);
}

LRESULT CSystemControl::HandleLeftButtonUp(const NativeMessage& message) {
    return OfferMouse(message, &CView::LeftMouseUp);
}

LRESULT CSystemControl::HandleRightButtonDown(const NativeMessage& message) {
    return OfferMouse(message, &CView::RightMouseDown);
}

LRESULT CSystemControl::HandleRightButtonUp(const NativeMessage& message) {
    return OfferMouse(message, &CView::RightMouseUp);
}

CSystemControl* FindSystemControl(HWND window) {
    return dynamic_cast<CSystemControl*>(FindNativeControl(window));
}

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CSystemControl* control = FindSystemControl(window);
    return control != nullptr ? CatchAndReport(
                                    [&] {
                                        return control->HandleNativeMessage({message, wParam, lParam});
                                    },
                                    0)
                              : 0;
}

}  // namespace Welkin

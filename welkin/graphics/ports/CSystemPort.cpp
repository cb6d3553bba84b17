// A port's origin, clip and drawing state.
#include "welkin/graphics/ports/CSystemPort.h"

#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/runtime/base/Win32Geometry.h"

namespace Welkin {
namespace {

// Asks only whether there is one: reading it back into a CRegion costs far more.
bool HasClipRegion(HDC dc) {
    const UniqueRegion answer(::CreateRectRgn(0, 0, 0, 0));
    // GetClipRgn fills an existing region. It returns 1 for a clip, 0 for none and -1 on failure,
    // which counts as none.
    return ::GetClipRgn(dc, answer.Get()) == 1;
}

}  // namespace

CSystemPort::CSystemPort() = default;

const CPaintState& CSystemPort::CurrentPaint() {
    if (!paint_) {
        paint_.emplace(kBlackColor);
    }
    return *paint_;
}

const CPenState& CSystemPort::CurrentPen() {
    if (!pen_) {
        pen_.emplace(kBlackColor);
    }
    return *pen_;
}

const CPaintState& CSystemPort::CurrentBackPaint() {
    if (!backPaint_) {
        backPaint_.emplace(kWhiteColor);
    }
    return *backPaint_;
}

CDoubleRect CSystemPort::GetGlobalBounds() const {
    return GetLocalBounds() + GetOrigin();
}

float CSystemPort::GetScale() const {
    return static_cast<float>(GetSDKWrapper().GetScaleForDC(GetHDC()));
}

void CSystemPort::Reset() {
    ResetOriginAndClip();
    ResetDCState();
}

// The point of the drawing coordinates that lands on the device context's (0, 0).
CDoublePoint CSystemPort::GetDeviceOrigin() const {
    // The scale is the one in force now, not that of SetOrigin: 30 stored pixels are 20 view units
    // at scale 1.5 and 30 while the scale is 1.
    return origin_ * (1.0F / GetScale());
}

POINT CSystemPort::GetWindowOrigin() const {
    POINT origin{};
    ::GetWindowOrgEx(GetHDC(), &origin);
    return origin;
}

CDoublePoint CSystemPort::GetOrigin() const {
    return GetDeviceOrigin() + GetSurfaceCorner();
}

void CSystemPort::SetOrigin(const CDoublePoint& origin) {
    // The mask keeps the brush origin within one pattern, which needs a kPatternSize that is a
    // power of two. Were it 8, a pixel.x of 3 would give -3 & 7 = 5.
    constexpr int kPatternMask = kPatternSize - 1;
    // The fraction stays in origin_, while GDI gets whole pixels: origin 10 at scale 1.25 is kept
    // as 12.5, and GetOrigin gives 10 back.
    origin_ = (origin - GetSurfaceCorner()) * GetScale();
    const CIntPoint pixel(origin_);
    ::SetWindowOrgEx(GetHDC(), pixel.x, pixel.y, nullptr);
    ::SetBrushOrgEx(GetHDC(), -pixel.x & kPatternMask, -pixel.y & kPatternMask, nullptr);
    PortOriginChanged(origin);
}

void CSystemPort::OffsetOrigin(const CDoublePoint& delta) {
    SetOrigin(GetOrigin() + delta);
}

void CSystemPort::UnoffsetOrigin(const CDoublePoint& delta) {
    SetOrigin(GetOrigin() - delta);
}

void CSystemPort::ResetOrigin() {
    SetOrigin({});
}

CRegion CSystemPort::GetClip() const {
    // The stored region means nothing in the units of another scale, as on a buffer that is being drawn into.
    const bool storedClipHolds = clipScale_ == GetScale() && HasClipRegion(GetHDC());
    // clipScale_ is 0 until SetClip runs, which no positive scale matches, so a port that was
    // never given a clip reads the device context's own.
    return storedClipHolds ? clip_ : ReadDeviceClip();
}

CRegion CSystemPort::ReadDeviceClip() const {
    CRegion clip;
    if (clip.FromClipRgn(GetHDC()) != ClipReadResult::kRead) {
        return CRegion(GetGlobalBounds());
    }
    const CDoublePoint origin = GetDeviceOrigin();
    return clip.Offset(origin.x, origin.y);
}

void CSystemPort::SetClip(const CRegion& clip) {
    const UniqueRegion pixels = ToDeviceRegion(clip);
    clip_ = clip;
    clipScale_ = GetScale();
    ::SelectClipRgn(GetHDC(), pixels.Get());
}

void CSystemPort::ResetClip() {
    SetClip(CRegion(GetGlobalBounds()));
}

void CSystemPort::GetOriginAndClip(CDoublePoint& origin, CRegion& clip) const {
    origin = GetOrigin();
    clip = GetClip();
}

void CSystemPort::SetOriginAndClip(const CDoublePoint& origin, const CRegion& clip) {
    // The origin goes first, because SetClip turns drawing coordinates into device pixels by the
    // origin in force. In the other order the clip would land by the old origin.
    SetOrigin(origin);
    SetClip(clip);
}

void CSystemPort::ResetOriginAndClip() {
    // The order counts here too: ResetClip takes the global bounds, which move with the origin.
    ResetOrigin();
    ResetClip();
}

void CSystemPort::SubtractOriginFromRegion(CRegion& region) const {
    const CDoublePoint origin = GetOrigin();
    region.Offset(-origin.x, -origin.y);
}

void CSystemPort::AddOriginToRegion(CRegion& region) const {
    const CDoublePoint origin = GetOrigin();
    region.Offset(origin.x, origin.y);
}

// By value, because Offset changes the region in place. With a device origin of 10, x = 15 becomes
// pixel 10 at scale 2.
UniqueRegion CSystemPort::ToDeviceRegion(CRegion region) const {
    const CDoublePoint origin = GetDeviceOrigin();
    return UniqueRegion(region.Offset(-origin.x, -origin.y).ToHRGN(GetScale()));
}

CRegion CSystemPort::FromDeviceRegion(HRGN pixels) const {
    CRegion region;
    region.FromHRGN(pixels, GetScale());
    const CDoublePoint origin = GetDeviceOrigin();
    return region.Offset(origin.x, origin.y);
}

// Edges are rounded relative to the origin, as the clip's are, so that a fill meets its clip exactly. GDI will subtract
// the window origin, which is therefore added back.
RECT CSystemPort::ToPixels(const CDoubleRect& rect) const {
    // At scale 1.25 with origin 1 the window origin is 1. An edge at 4 gives 3 * 1.25 = 3.75,
    // rounded to 4, so 5 is returned and GDI draws at device pixel 4.
    return ToRECT(CIntRect(ScaleRectRounded(rect - GetDeviceOrigin(), GetScale())) + FromPOINT(GetWindowOrigin()));
}

UniqueRegion CSystemPort::ToPixels(const CRegion& region) const {
    const POINT window = GetWindowOrigin();
    // A clip is in device pixels, but a region to be filled passes through the window origin,
    // which is therefore added to the same rounded shape.
    UniqueRegion pixels = ToDeviceRegion(region);
    ::OffsetRgn(pixels.Get(), window.x, window.y);
    return pixels;
}

CDCState CSystemPort::SaveDCState() const {
    const HDC dc = GetHDC();
    // Only handles are noted, so the objects must stay alive until RestoreDCState. The clip and
    // the window origin are not included.
    CDCState state{.brush = ::GetCurrentObject(dc, OBJ_BRUSH),
                   .pen = ::GetCurrentObject(dc, OBJ_PEN),
                   .font = ::GetCurrentObject(dc, OBJ_FONT),
                   .textColor = ::GetTextColor(dc),
                   .backColor = ::GetBkColor(dc),
                   .rop2 = ::GetROP2(dc),
                   .backMode = ::GetBkMode(dc)};
    ::GetBrushOrgEx(dc, &state.brushOrigin);
    return state;
}

void CSystemPort::RestoreDCState(const CDCState& state) {
    // The brush origin goes before the brush, as GDI gives it to the next brush selected.
    const HDC dc = GetHDC();
    ::SetBrushOrgEx(dc, state.brushOrigin.x, state.brushOrigin.y, nullptr);
    ::SelectObject(dc, state.brush);
    ::SelectObject(dc, state.pen);
    ::SelectObject(dc, state.font);
    ::SetTextColor(dc, state.textColor);
    ::SetBkColor(dc, state.backColor);
    ::SetROP2(dc, state.rop2);
    ::SetBkMode(dc, state.backMode);
}

HDC CSystemPort::ResetDCState() {
    const POINT window = GetWindowOrigin();
    // rop2 and backMode are not named and so take the defaults of CDCState, R2_COPYPEN and OPAQUE.
    RestoreDCState({.brush = ::GetStockObject(NULL_BRUSH),
                    .pen = ::GetStockObject(NULL_PEN),
                    .font = ::GetStockObject(SYSTEM_FONT),
                    .textColor = ColorToColorRef(kBlackColor),
                    .backColor = ColorToColorRef(kWhiteColor),
                    .brushOrigin = {-window.x, -window.y}});
    return GetHDC();
}

void CSystemPort::SetPaint(const CPaintState& paint) {
    paint.SelectInto(GetHDC());
    paint_ = paint;
}

void CSystemPort::SetPen(const CPenState& pen, float scale) {
    pen.SelectInto(GetHDC(), scale);
    pen_ = pen;
}

void CSystemPort::SetPaintAndPen(const CPaintState& paint, const CPenState& pen) {
    paint.SelectWithPen(GetHDC(), &pen);
    paint_ = paint;
    pen_ = pen;
}

void CSystemPort::SetBackPaint(const CPaintState& paint) {
    // Selects in the same way as SetPaint and so displaces that paint in the device context,
    // though paint_ keeps it.
    paint.SelectInto(GetHDC());
    backPaint_ = paint;
}

void CSystemPort::SetFont(const CFontState& font, float scale) {
    font.SelectInto(GetHDC(), scale);
    font_ = font;
}

void CSystemPort::SetPatternOrigin(double x, double y) {
    // Belongs before the brush is selected, and a later SetOrigin replaces it. An anchor of 20 at
    // scale 1.5 is pixel 30, or 18 after a window origin of 12.
    const CIntPoint anchor(CDoublePoint(x, y) * GetScale());
    const POINT window = GetWindowOrigin();
    ::SetBrushOrgEx(GetHDC(), anchor.x - window.x, anchor.y - window.y, nullptr);
}

void CSystemPort::ResetPatternOrigin() {
    SetPatternOrigin(0, 0);
}

}  // namespace Welkin

#include "welkin/graphics/screen/CRegion.h"

#include <algorithm>
#include <cmath>

#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/runtime/base/Handles.h"

namespace Welkin {
namespace {

constexpr double kStepsPerUnit = 100.0;
// Coordinates stop here, far beyond any view, so that the sum of two still fits 32 bits.
constexpr double kLargestStep = 1e9;

double RoundToSteps(double units) {
    return std::floor(units * kStepsPerUnit + 0.5);
}

std::int32_t Saturate(double steps) {
    return std::isnan(steps) ? 0 : static_cast<std::int32_t>(std::clamp(steps, -kLargestStep, kLargestStep));
}

std::int32_t ToSteps(double units) {
    return Saturate(RoundToSteps(units));
}

RegionBox ToBox(const CDoubleRect& rect) {
    const double x = RoundToSteps(rect.left);
    const double y = RoundToSteps(rect.top);
    return {Saturate(x), Saturate(x + RoundToSteps(rect.right - rect.left)), Saturate(y),
            Saturate(y + RoundToSteps(rect.bottom - rect.top))};
}

CDoubleRect ToRect(const RegionBox& box) {
    return {box.x1 / kStepsPerUnit, box.y1 / kStepsPerUnit, box.x2 / kStepsPerUnit, box.y2 / kStepsPerUnit};
}

UniqueRegion MakeDeviceRegion(const RegionBox& box, float scale) {
    const CIntRect device = CIntRect::FromDoubleRect(ScaleRectRounded(ToRect(box), scale));
    return UniqueRegion(::CreateRectRgn(device.left, device.top, device.right, device.bottom));
}

UniqueRegion MakeEmptyDeviceRegion() {
    return UniqueRegion(::CreateRectRgn(0, 0, 0, 0));
}

// Takes over a region that the system has answered for a window.
int AdoptWindowRegion(CRegion& region, HWND window, HRGN answer, int result) {
    if (result != ERROR) {
        region.FromHRGN(answer, GetSDKWrapper().GetScaleForWindow(window));
    }
    return result;
}

}  // namespace

CRegion::CRegion(const CDoubleRect& rect) : area_(ToBox(rect)) {}

CRegion::CRegion(double left, double top, double right, double bottom)
    : CRegion(CDoubleRect{left, top, right, bottom}) {}

CRegion& CRegion::SetRect(const CDoubleRect& rect) {
    return *this = CRegion(rect);
}

CRegion& CRegion::SetRectLTRB(double left, double top, double right, double bottom) {
    return *this = CRegion(left, top, right, bottom);
}

CRegion& CRegion::SetRectDifference(const CDoubleRect& outer, const CDoubleRect& inner) {
    Subtract(CRegion(outer), CRegion(inner), *this);
    return *this;
}

CRegion& CRegion::MakeEmpty() {
    return *this = CRegion();
}

// The box lists take their memory from the framework's allocator, which reports a lack of it as CSystemError 14 itself.
// Every operation makes its result apart and only then replaces the target, which a failure therefore leaves as it was.

bool CRegion::Union(const CRegion& a, const CRegion& b, CRegion& out) {
    out.area_ = RegionUnion(a.area_, b.area_);
    return !out.IsEmpty();
}

bool CRegion::Intersect(const CRegion& a, const CRegion& b, CRegion& out) {
    out.area_ = RegionIntersect(a.area_, b.area_);
    return !out.IsEmpty();
}

bool CRegion::Subtract(const CRegion& a, const CRegion& b, CRegion& out) {
    out.area_ = RegionSubtract(a.area_, b.area_);
    return !out.IsEmpty();
}

bool CRegion::Xor(const CRegion& a, const CRegion& b, CRegion& out) {
    out.area_ = RegionXor(a.area_, b.area_);
    return !out.IsEmpty();
}

CRegion& CRegion::Offset(double dx, double dy) {
    area_.Offset(ToSteps(dx), ToSteps(dy));
    return *this;
}

CRegion& CRegion::Inset(double dx, double dy) {
    area_.Shrink(ToSteps(dx), ToSteps(dy));
    return *this;
}

bool CRegion::ContainsPoint(const CDoublePoint& point) const {
    return area_.ContainsPoint(ToSteps(point.x), ToSteps(point.y));
}

bool CRegion::IntersectsRect(const CDoubleRect& rect) const {
    return area_.ContainsRect(ToBox(rect)) != RegionOverlap::kOutside;
}

CDoubleRect CRegion::GetBoundsRect() const {
    return IsEmpty() ? CDoubleRect{} : ToRect(area_.Extents());
}

HRGN CRegion::ToHRGN(float scale) const {
    const auto boxes = area_.Boxes();
    if (boxes.empty()) {
        return MakeEmptyDeviceRegion().Release();
    }
    UniqueRegion device = MakeDeviceRegion(boxes.front(), scale);
    for (const RegionBox& box : boxes.subspan(1)) {
        ::CombineRgn(device.Get(), device.Get(), MakeDeviceRegion(box, scale).Get(), RGN_OR);
    }
    return device.Release();
}

void CRegion::FromHRGN(HRGN region, double scale, IfUnreadable ifUnreadable) {
    const DWORD size = ::GetRegionData(region, 0, nullptr);
    std::vector<RGNDATA> storage(size / sizeof(RGNDATA) + 1);
    if (size == 0 || ::GetRegionData(region, size, storage.data()) == 0) {
        if (ifUnreadable == IfUnreadable::kClear) {
            MakeEmpty();
        }
        return;
    }
    const RGNDATA& data = storage.front();
    CRegion read;
    for (const RECT& rect : std::span(reinterpret_cast<const RECT*>(data.Buffer), data.rdh.nCount)) {
        // Edge by edge, unlike a rectangle given in view units: boxes that meet on the device must meet here too.
        const RegionBox box{ToSteps(rect.left / scale), ToSteps(rect.right / scale), ToSteps(rect.top / scale),
                            ToSteps(rect.bottom / scale)};
        read.area_ = RegionUnion(read.area_, RegionEngineRegion(box));
    }
    *this = std::move(read);
}

ClipReadResult CRegion::FromClipRgn(HDC dc) {
    const UniqueRegion clip = MakeEmptyDeviceRegion();
    const int result = ::GetClipRgn(dc, clip.Get());
    if (result <= 0) {
        return result == 0 ? ClipReadResult::kNoClip : ClipReadResult::kFailed;
    }
    FromHRGN(clip.Get(), GetSDKWrapper().GetScaleForDC(dc), IfUnreadable::kKeep);
    return ClipReadResult::kRead;
}

int CRegion::FromUpdateRgn(HWND window, bool erase) {
    const UniqueRegion answer = MakeEmptyDeviceRegion();
    return AdoptWindowRegion(*this, window, answer.Get(), ::GetUpdateRgn(window, answer.Get(), erase));
}

int CRegion::ReadWindowRgn(HWND window) {
    const UniqueRegion answer = MakeEmptyDeviceRegion();
    return AdoptWindowRegion(*this, window, answer.Get(), ::GetWindowRgn(window, answer.Get()));
}

}  // namespace Welkin

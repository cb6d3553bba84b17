// The area type of the user interface: what needs drawing, clips, hit areas and invalid areas.
#pragma once

#include "welkin/graphics/screen/RegionEngine.h"
#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {

enum class ClipReadResult { kFailed, kNoClip, kRead };

// A value: copies share nothing. Coordinates are view units, held to the nearest hundredth. A rectangle's corner and
// its size are rounded separately, so moving it never changes its size; an inverted rectangle is empty.
class CRegion {
public:
    // What FromHRGN does with a GDI region whose data cannot be read.
    enum class IfUnreadable { kKeep, kClear };

    CRegion() = default;
    explicit CRegion(const CDoubleRect& rect);
    CRegion(double left, double top, double right, double bottom);

    CRegion& Assign(const CRegion& other) { return *this = other; }
    CRegion& AssignRect(const CDoubleRect& rect) { return SetRect(rect); }
    CRegion& SetRect(const CDoubleRect& rect);
    CRegion& SetRectLTRB(double left, double top, double right, double bottom);
    CRegion& SetRectDifference(const CDoubleRect& outer, const CDoubleRect& inner);
    CRegion& MakeEmpty();

    // Each answers whether the result is not empty. `out` may be one of the operands. These and Inset throw
    // CSystemError 14 when memory is short, and then leave the region as it was.
    static bool Union(const CRegion& a, const CRegion& b, CRegion& out);
    static bool Intersect(const CRegion& a, const CRegion& b, CRegion& out);
    static bool Subtract(const CRegion& a, const CRegion& b, CRegion& out);
    static bool Xor(const CRegion& a, const CRegion& b, CRegion& out);

    CRegion& Offset(double dx, double dy);
    // Negative amounts grow the region.
    CRegion& Inset(double dx, double dy);

    [[nodiscard]] bool IsEmpty() const { return area_.IsEmpty(); }
    // Also true of the empty region.
    [[nodiscard]] bool IsRectangular() const { return area_.Boxes().size() <= 1; }
    // Right and bottom edges lie outside.
    [[nodiscard]] bool ContainsPoint(const CDoublePoint& point) const;
    [[nodiscard]] bool IntersectsRect(const CDoubleRect& rect) const;
    // All zeros when the region is empty.
    [[nodiscard]] CDoubleRect GetBoundsRect() const;
    void GetBounds(CDoubleRect& bounds) const { bounds = GetBoundsRect(); }
    bool operator==(const CRegion&) const = default;

    // A new GDI region in device pixels, which the caller owns.
    [[nodiscard]] HRGN ToHRGN(float scale) const;
    void FromHRGN(HRGN region, double scale, IfUnreadable ifUnreadable = IfUnreadable::kClear);
    // The region changes only when the answer is kRead.
    ClipReadResult FromClipRgn(HDC dc);
    // These two return the system's answer; ERROR leaves the region as it was.
    int FromUpdateRgn(HWND window, bool erase);
    int ReadWindowRgn(HWND window);

private:
    RegionEngineRegion area_;
};

}  // namespace Welkin

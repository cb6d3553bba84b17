// Points and rectangles in the framework's three precisions: integers for pixels, floats for GDI+, doubles for views.
// Conversions to integers truncate toward zero unless their name says otherwise.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Welkin {

template <class T>
struct CPointT;
template <class T>
struct CRectT;

using CIntPoint = CPointT<int32_t>;
using CFloatPoint = CPointT<float>;
using CDoublePoint = CPointT<double>;
using CIntRect = CRectT<int32_t>;
using CFloatRect = CRectT<float>;
using CDoubleRect = CRectT<double>;

// A position, an offset or a size.
template <class T>
struct CPointT {
    T x = 0;
    T y = 0;

    constexpr CPointT() = default;
    constexpr CPointT(T xValue, T yValue) : x(xValue), y(yValue) {}
    template <class U>
    constexpr explicit CPointT(const CPointT<U>& other) : x(static_cast<T>(other.x)), y(static_cast<T>(other.y)) {}

    static constexpr CPointT FromIntPoint(const CIntPoint& point) { return CPointT(point); }
    static constexpr CPointT FromFloatPoint(const CFloatPoint& point) { return CPointT(point); }
    static constexpr CPointT FromDoublePoint(const CDoublePoint& point) { return CPointT(point); }
    constexpr void AssignIntPoint(const CIntPoint& point) { *this = CPointT(point); }
    constexpr void AssignDoublePoint(const CDoublePoint& point) { *this = CPointT(point); }

    static CPointT FloorDoublePoint(const CDoublePoint& point);
    // Halves go up: -0.5 becomes 0.
    static CPointT RoundDoublePoint(const CDoublePoint& point);

    constexpr CPointT& operator+=(const CPointT& other) { return *this = *this + other; }
    constexpr CPointT& operator-=(const CPointT& other) { return *this = *this - other; }
    friend constexpr CPointT operator+(const CPointT& a, const CPointT& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr CPointT operator-(const CPointT& a, const CPointT& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr CPointT operator-(const CPointT& a) { return {-a.x, -a.y}; }
    friend constexpr CPointT operator*(const CPointT& a, T factor) { return {a.x * factor, a.y * factor}; }
    friend constexpr CPointT operator/(const CPointT& a, T divisor) { return {a.x / divisor, a.y / divisor}; }
    friend constexpr bool operator==(const CPointT&, const CPointT&) = default;
};

template <class T>
CPointT<T> CPointT<T>::FloorDoublePoint(const CDoublePoint& point) {
    return CPointT(CDoublePoint(std::floor(point.x), std::floor(point.y)));
}

template <class T>
CPointT<T> CPointT<T>::RoundDoublePoint(const CDoublePoint& point) {
    return FloorDoublePoint(point + CDoublePoint(0.5, 0.5));
}

// A half-open rectangle: it holds its left and top edges but not its right and bottom ones.
template <class T>
struct CRectT {
    using Point = CPointT<T>;

    T left = 0;
    T top = 0;
    T right = 0;
    T bottom = 0;

    constexpr CRectT() = default;
    constexpr CRectT(T leftEdge, T topEdge, T rightEdge, T bottomEdge)
        : left(leftEdge), top(topEdge), right(rightEdge), bottom(bottomEdge) {}
    template <class U>
    constexpr explicit CRectT(const CRectT<U>& other)
        : CRectT(static_cast<T>(other.left), static_cast<T>(other.top), static_cast<T>(other.right),
                 static_cast<T>(other.bottom)) {}

    static constexpr CRectT FromOriginAndSize(const Point& origin, const Point& size) {
        return {origin.x, origin.y, origin.x + size.x, origin.y + size.y};
    }
    static constexpr CRectT FromIntRect(const CIntRect& rect) { return CRectT(rect); }
    static constexpr CRectT FromFloatRect(const CFloatRect& rect) { return CRectT(rect); }
    static constexpr CRectT FromDoubleRect(const CDoubleRect& rect) { return CRectT(rect); }
    constexpr void AssignIntRect(const CIntRect& rect) { *this = CRectT(rect); }
    constexpr void AssignFloatRect(const CFloatRect& rect) { *this = CRectT(rect); }
    constexpr void AssignDoubleRect(const CDoubleRect& rect) { *this = CRectT(rect); }

    [[nodiscard]] constexpr T Width() const { return right - left; }
    [[nodiscard]] constexpr T Height() const { return bottom - top; }
    [[nodiscard]] constexpr Point Size() const { return {Width(), Height()}; }
    [[nodiscard]] constexpr Point TopLeft() const { return {left, top}; }
    [[nodiscard]] constexpr Point BottomRight() const { return {right, bottom}; }
    [[nodiscard]] constexpr Point Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    [[nodiscard]] constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

    [[nodiscard]] constexpr bool Contains(const Point& point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    [[nodiscard]] constexpr bool Contains(const CRectT& other) const {
        return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
    }
    [[nodiscard]] constexpr bool Intersects(const CRectT& other) const { return !Intersection(other).IsEmpty(); }

    // All zero when the two do not overlap.
    [[nodiscard]] constexpr CRectT Intersection(const CRectT& other) const {
        const CRectT common(std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                            std::min(bottom, other.bottom));
        return common.IsEmpty() ? CRectT() : common;
    }
    // The smallest rectangle around both; an empty one adds nothing.
    [[nodiscard]] constexpr CRectT Union(const CRectT& other) const {
        if (IsEmpty() || other.IsEmpty()) {
            return IsEmpty() ? other : *this;
        }
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    [[nodiscard]] constexpr CRectT OffsetBy(T dx, T dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Negative amounts grow the rectangle.
    [[nodiscard]] constexpr CRectT InsetBy(T dx, T dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }
    [[nodiscard]] constexpr CRectT MovedTo(const Point& origin) const { return FromOriginAndSize(origin, Size()); }
    // With the edges swapped where they are out of order.
    [[nodiscard]] constexpr CRectT Normalized() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }

    constexpr CRectT& operator+=(const Point& offset) { return *this = *this + offset; }
    constexpr CRectT& operator-=(const Point& offset) { return *this = *this - offset; }
    friend constexpr CRectT operator+(const CRectT& rect, const Point& by) { return rect.OffsetBy(by.x, by.y); }
    friend constexpr CRectT operator-(const CRectT& rect, const Point& by) { return rect + -by; }
    friend constexpr CRectT operator*(const CRectT& rect, T factor) {
        return {rect.left * factor, rect.top * factor, rect.right * factor, rect.bottom * factor};
    }
    friend constexpr CRectT operator/(const CRectT& rect, T divisor) {
        return {rect.left / divisor, rect.top / divisor, rect.right / divisor, rect.bottom / divisor};
    }
    friend constexpr bool operator==(const CRectT&, const CRectT&) = default;
};

// The smallest whole-pixel rectangle that covers `rect`.
[[nodiscard]] CIntRect EnclosingIntRect(const CDoubleRect& rect);

using RoundingFunction = double (*)(double);

// `rect` under the scaling and shift that take `from` onto `to`. Each edge goes through `round`, if there is one, and
// is then truncated. Along an axis where `from` has no extent, everything lands on the start of `to`.
[[nodiscard]] CIntRect MapRectBetween(const CIntRect& rect, const CIntRect& from, const CIntRect& to,
                                      RoundingFunction round = nullptr);

}  // namespace Welkin

// The engine's image record: a light value that looks at a rectangle of a shared array.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "deblur/engine/image/complexFloat.h"
#include "deblur/engine/image/geometry.h"
#include "deblur/engine/image/pixelPool.h"

namespace ZanthDeblur {

// Copies and views share their pixels and keep them alive; clone() and copyTo() are the deep copies. As with
// std::span, a const record still gives writable pixels, so operations take their destination as a const record
// that already has its size. Nothing checks bounds. Records may be copied on any thread; pixels are not guarded.
template <typename T>
struct basicMatrix {
    std::shared_ptr<void> pixels;
    T* data = nullptr;  // Pixel (0, 0).
    int rows = 0;
    int cols = 0;
    int stride = 0;  // From row to row, in entries.

    basicMatrix() = default;

    // A new contiguous array whose values are not set. Throws std::bad_alloc.
    basicMatrix(int rowCount, int colCount)
        : pixels(allocatePixels(rowCount, colCount, sizeof(T))),
          data(static_cast<T*>(pixels.get())),
          rows(rowCount),
          cols(colCount),
          stride(colCount) {}
    explicit basicMatrix(pixelSize extent) : basicMatrix(extent.height, extent.width) {}
    basicMatrix(int rowCount, int colCount, T value) : basicMatrix(rowCount, colCount) { fill(value); }

    // Each gives the record a new array; other records keep the old one.
    void allocate(int rowCount, int colCount) { *this = basicMatrix(rowCount, colCount); }
    void allocate(int rowCount, int colCount, T value) { *this = basicMatrix(rowCount, colCount, value); }
    void allocateZeroed(int rowCount, int colCount) { allocate(rowCount, colCount, T{}); }

    // Makes the record empty.
    void release() { *this = basicMatrix(); }

    [[nodiscard]] bool empty() const { return data == nullptr || rows == 0 || cols == 0; }
    [[nodiscard]] pixelSize size() const { return {cols, rows}; }

    T* row(int r) const { return data + std::ptrdiff_t{r} * stride; }
    T& operator()(int r, int c) const { return row(r)[c]; }

    [[nodiscard]] basicMatrix subView(int top, int left, int rowCount, int colCount) const {
        basicMatrix view = *this;
        view.data = row(top) + left;
        view.rows = rowCount;
        view.cols = colCount;
        return view;
    }
    [[nodiscard]] basicMatrix rowView(int r) const { return subView(r, 0, 1, cols); }
    [[nodiscard]] basicMatrix columnView(int c) const { return subView(0, c, rows, 1); }

    // Copies into the top-left corner of a destination that is at least as large.
    void copyTo(const basicMatrix& destination) const {
        for (int r = 0; r < rows; ++r) {
            std::copy_n(row(r), cols, destination.row(r));
        }
    }

    // A contiguous copy with pixels of its own.
    [[nodiscard]] basicMatrix clone() const {
        basicMatrix copy(rows, cols);
        copyTo(copy);
        return copy;
    }

    void fill(T value) const {
        for (int r = 0; r < rows; ++r) {
            std::fill_n(row(r), cols, value);
        }
    }
    void fillZero() const { fill(T{}); }
};

using matrix = basicMatrix<float>;
using complexMatrix = basicMatrix<complexFloat>;
using byteMatrix = basicMatrix<std::uint8_t>;
using intMatrix = basicMatrix<std::int32_t>;

inline matrix makeMatrix(pixelSize size) {
    return matrix(size);
}

inline complexMatrix makeFilledComplexMatrix(pixelSize size, complexFloat value) {
    return {size.height, size.width, value};
}

inline complexMatrix makeZeroComplexMatrix(int rows, int cols) {
    return {rows, cols, complexFloat{}};
}

}  // namespace ZanthDeblur

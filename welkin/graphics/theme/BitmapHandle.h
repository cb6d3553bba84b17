// A GDI bitmap as a value: each holder owns a bitmap of its own.
#pragma once

#include "welkin/runtime/base/Handles.h"

namespace Welkin {

// Null gives null. Throws CSystemError.
[[nodiscard]] UniqueBitmap DuplicateBitmap(HBITMAP bitmap);

class BitmapHandle {
public:
    BitmapHandle() = default;
    explicit BitmapHandle(UniqueBitmap bitmap);
    BitmapHandle(const BitmapHandle& other) : BitmapHandle(DuplicateBitmap(other.Get())) {}
    BitmapHandle& operator=(const BitmapHandle& other);

    void Release();

    // Null, 0 and 0 when empty.
    [[nodiscard]] HBITMAP Get() const { return bitmap_.Get(); }
    [[nodiscard]] int GetWidth() const { return width_; }
    [[nodiscard]] int GetHeight() const { return height_; }

private:
    UniqueBitmap bitmap_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Welkin

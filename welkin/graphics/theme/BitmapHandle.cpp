#include "welkin/graphics/theme/BitmapHandle.h"

#include <utility>

#include "welkin/runtime/base/CException.h"

namespace Welkin {

UniqueBitmap DuplicateBitmap(HBITMAP bitmap) {
    if (!bitmap) {
        return {};
    }
    ::SetLastError(ERROR_SUCCESS);
    return UniqueBitmap(static_cast<HBITMAP>(ThrowIfNullHandle(::CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0))));
}

BitmapHandle::BitmapHandle(UniqueBitmap bitmap) : bitmap_(std::move(bitmap)) {
    if (BITMAP info{}; bitmap_ && ::GetObjectW(Get(), sizeof info, &info) != 0) {
        width_ = info.bmWidth;
        height_ = info.bmHeight;
    }
}

BitmapHandle& BitmapHandle::operator=(const BitmapHandle& other) {
    if (this != &other) {
        bitmap_ = DuplicateBitmap(other.Get());
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

void BitmapHandle::Release() {
    *this = BitmapHandle();
}

}  // namespace Welkin

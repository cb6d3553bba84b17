#include "welkin/graphics/ports/IconHandle.h"

#include "welkin/runtime/base/Handles.h"

namespace Welkin {

SIZE GetIconHandleSize(HICON icon) {
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info)) {
        return {};
    }
    const UniqueBitmap color(info.hbmColor);
    const UniqueBitmap mask(info.hbmMask);
    BITMAP bitmap{};
    ::GetObjectW(color ? color.Get() : mask.Get(), sizeof bitmap, &bitmap);
    // A monochrome icon keeps both of its masks in one bitmap, one above the other.
    return {bitmap.bmWidth, color ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

int IconHandle::GetWidth() const {
    MeasureSize();
    return width_;
}

int IconHandle::GetHeight() const {
    MeasureSize();
    return height_;
}

void IconHandle::MeasureSize() const {
    if (width_ < 0 && height_ < 0) {
        const SIZE size = GetIconHandleSize(icon_);
        width_ = size.cx;
        height_ = size.cy;
    }
}

}  // namespace Welkin

#include "welkin/pixels/pixmap/CMemoryPixmap.h"

#include "welkin/runtime/base/CException.h"

namespace Welkin {

CMemoryPixmap::CMemoryPixmap(int depth, int width, int height, int planeCount, int rowAlignment, uint32_t granularity)
    : CBasicPixmap(depth, width, height, planeCount, rowAlignment), granularity_(granularity) {
    ResizeStorage();
}

CMemoryPixmap CMemoryPixmap::CMemoryPixmapFromRect(const CIntRect& bounds, int depth, int planeCount, int rowAlignment,
                                                   uint32_t granularity) {
    CMemoryPixmap pixmap(depth, bounds.Width(), bounds.Height(), planeCount, rowAlignment, granularity);
    pixmap.SetOrigin(bounds.left, bounds.top);
    return pixmap;
}

void CMemoryPixmap::ReserveMemory(uint64_t bytes) {
    if (granularity_ == 0) {
        memory_.SetSize(bytes);
    } else if (bytes > memory_.Size()) {
        memory_.SetSize((bytes + granularity_ - 1) / granularity_ * granularity_);
    }
}

void CMemoryPixmap::FreeMemory() {
    memory_.Clear();
}

uint8_t* CMemoryPixmap::GetData() const {
    return memory_.Data();
}

void CMemoryPixmap::MakeEmpty() {
    CBasicPixmap::MakeEmpty();
    FreeMemory();
}

void CMemoryPixmap::ResizeStorage() {
    int64_t bytes = 0;
    if (__builtin_mul_overflow(GetRowBytes(), int64_t{GetHeight()} * GetPlaneCount(), &bytes)) {
        ThrowOutOfMemory();
    }
    ReserveMemory(static_cast<uint64_t>(bytes));
}

}  // namespace Welkin
